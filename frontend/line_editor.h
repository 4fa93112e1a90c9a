// Line editing and history at a terminal prompt, through libedit.
//
// Only when standard input and output are both terminals and the program
// is not in engine mode: then the prompt has the editing keys of a shell
// (arrows, Home/End, Ctrl-A/E/K/W, Backspace), the up and down arrows walk
// the lines typed before (kept in ~/.tarvokchess_history), and Tab
// completes a command name. Anywhere else the program reads plain lines and
// none of this is touched; so too in a build without libedit.
#pragma once

// Decides once, at the first call, whether lines are edited, and sets the
// editor up if so. Called by the reader thread only.
bool LineEditorActive();

// Shows the prompt and reads one edited line, with its newline; null at the
// end of the input (Ctrl-D on an empty line). The text is the editor's own
// and stays valid until the next call. Only when LineEditorActive().
const char* ReadEditedLine(const char* prompt);

// The history file in `home` (~/.tarvokchess_history), and how many lines
// it keeps.
inline constexpr const char* HistoryFileName = ".tarvokchess_history";
inline constexpr int HistoryLines = 500;
