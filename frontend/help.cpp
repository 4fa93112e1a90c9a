// The help command and its text.
//
// The text is a list of groups (game, settings, files, analysis, protocol),
// each a list of headers (a command with its argument names in upper case)
// followed by description lines that begin with a space. Headers that stand
// together share the description that follows the last of them, as force and
// manual do. Every word of the command table has a header (a test checks it).
#include "frontend/help.h"

#include <cstdio>
#include <cstring>

#include "frontend/commands.h"
#include "frontend/dispatch.h"

namespace {

// The null pointer at the end is the only length these arrays have: the walks below stop there, so
// it must stay the last element. The first character decides what a line is, so a description
// without its leading blank would become a command of its own. That is why the gap line under
// manual holds one blank: an empty string would count as a header and end the entry early.
const char* const GameHelp[] = {
    "^C",
    " Typically the interrupt key stops a search in progress,",
    " makes the move last considered best and returns to the",
    " command prompt",
    "quit",
    " Ends the program.",
    "help",
    " Lists the commands; help COMMAND shows the help for one command.",
    "version",
    " Shows the name and version of the program.",
    "usage",
    " Shows the command-line options of the program.",
    "new",
    " Starts a new game; the program plays Black.",
    " The time control is kept; its clocks start full again.",
    "go",
    " The program plays the side to move and starts thinking now.",
    "force",
    "manual",
    " Makes the program stop moving. You may now enter moves",
    " to reach some position in the future.",
    " ",
    "white",
    " White is to move; the program plays Black.",
    "black",
    " Black is to move; the program plays White.",
    "switch",
    " Gives the move to the other side.",
    "undo",
    " Takes back the last move; the time the program spent on it",
    " goes back on its clock.",
    "remove",
    " Takes back the last move of each side and appends the game",
    " so far to game.log.",
    "hint",
    " Suggests a move for the side to move: the best move of the",
    " program's last search, while it is still playable.",
    "activate",
    " Lets the program move again after the game has ended.",
    "name NAME",
    " Records the name of the opponent and opens a numbered log",
    " file (log.NNN) and game file (game.NNN).",
    "rating COMPUTERRATING OPPONENTRATING",
    " Records the ratings of the program and of its opponent.",
    "result",
    " Ends the game: closes the log, saves the game to its game",
    " file and records the result against the opponent.",
    "list",
    " Lists the results against each named opponent: list score",
    " (best results first), list reverse, list name; list ? explains.",
    nullptr,
};

// The settings of book stand in description lines, so they are no topics by themselves: help
// polyglot finds no header and falls back to the command list, and help random shows the protocol
// word random, not the book setting.
const char* const SettingsHelp[] = {
    "post",
    " Shows the thinking of the program: depth, time, score, nodes",
    " and the principal variation.",
    "nopost",
    " Stops showing the thinking.",
    "hard",
    " The program thinks on your time while you type (the default).",
    "easy",
    " The program thinks only on its own time.",
    "level MOVES MINUTES INCREMENT",
    " Sets time control to be MOVES in MINUTES with each move giving",
    " an INCREMENT (in seconds, i.e. Fischer-style clock).",
    "st SECONDS",
    " Gives the program SECONDS for every move instead of a time control.",
    "time",
    " Inputs time left in game for computer in hundredths of a second.",
    " Mostly used by Internet Chess server.",
    "otim N",
    " Sets the opponent's clock to N hundredths of a second.",
    "depth N",
    " Searches every move to a fixed depth of N plies;",
    " depth 0 searches by time again.",
    "sd N",
    " Searches at most N plies deep; the time control still applies.",
    "hash",
    " hash on / hash off turns the transposition table on or off.",
    "hashsize N",
    " Sets the transposition table to N slots; without N it shows",
    " the current size.",
    "memory N",
    " Sizes the transposition table to use N megabytes: at the prompt",
    " the power of two below, under the engine protocol all of them.",
    "cores N",
    " Searches with N threads (1 to 64) that share the transposition",
    " table; 1, the default, searches as a single thread. Without N",
    " it shows the number of threads.",
    "null",
    " null on / null off turns null-move pruning on or off.",
    "strength ELO",
    " Plays like a person of ELO, from 800 to the program's full",
    " strength: a smaller search that now and then chooses a worse",
    " move, more often the lower the level, but never misses a mate in",
    " one. strength off plays at full strength again (the default);",
    " strength alone shows the level.",
    "style classic|modern",
    " Chooses the search: classic, the original full-width search with",
    " its extensions (the default at the prompt and under xboard), or",
    " modern, which reduces and prunes late moves and searches much",
    " deeper. Without a word it shows the style in use.",
    "book",
    " add - compiles book.dat from book.pgn",
    " on - enables use of book",
    " off - disables use of book",
    " worst - play worst move from book",
    " best - play best move from book",
    " prefer - default, same as 'book on'",
    " random - play any move from book",
    " polyglot FILE - play from the Polyglot book FILE (.bin) instead of book.dat",
    " polyglot off - play from book.dat again",
    " export FILE - write book.dat as the Polyglot book FILE",
    nullptr,
};

// Help epd is settled by the whole word and shows the EPD line entry, while help epdl finds no
// such word and reaches epdload by its beginning.
const char* const FilesHelp[] = {
    "pgnsave FILENAME",
    " Appends the game played so far to FILENAME in PGN.",
    "pgnload FILENAME",
    " Loads the first game of the PGN file FILENAME and continues",
    " from its last position.",
    "setboard FEN",
    " Sets up the position given in Forsyth-Edwards notation",
    " (or as an EPD line); the game starts again from there.",
    "epd EPD",
    " Sets up the position of an EPD line and shows it with its",
    " best move.",
    "load",
    "epdload",
    " Loads a position from an EPD file: epdload FILENAME N loads",
    " position N, epdload next the next one.",
    "save",
    "epdsave",
    " Appends the current position to an EPD file: epdsave FILENAME.",
    nullptr,
};

// Argument names are part of the header string. Help solve prints "solve FILENAME" in full, while
// the command list cuts the header after its first word.
const char* const AnalysisHelp[] = {
    "analyze",
    " Analyses the position without end, showing the thinking, until",
    " exit; moves typed meanwhile are made and analysed in turn.",
    "exit",
    " In analysis mode this stops analysis, otherwise it quits the program.",
    "bk",
    " Lists the book moves of the current position with the",
    " results of the book games.",
    "show",
    " board - displays the current board",
    " time - displays the time settings",
    " moves - shows all moves using one call to routine",
    " escape - shows moves that escape from check using one call to routine",
    " noncapture - shows non-capture moves",
    " capture - shows capture moves",
    " eval [or score] - shows the evaluation per piece and overall",
    " game - shows moves in game history",
    " pin - shows pinned pieces",
    "solve FILENAME",
    "solveepd FILENAME",
    " Solves the positions of the EPD file FILENAME and counts",
    " how many best moves the program finds.",
    "test",
    " movelist - reads in an epd file and shows legal moves for its entries",
    " capture - reads in an epd file and shows legal captures for its entries",
    " movegenspeed - tests speed of move generator",
    " capturespeed - tests speed of capture move generator",
    " eval - reads in an epd file and shows evaluation for its entries",
    " evalspeed tests speed of the evaluator",
    "bench DEPTH",
    " Searches a fixed set of positions to DEPTH (without it, the depth",
    " set for the search style) and prints the total of the nodes: the",
    " fingerprint of the search and the evaluation.",
    nullptr,
};

// The marks ? and . are headers like the words and are found by the same comparison. The last
// seven headers share one description, so another ignored word belongs among them, above that
// text; put after it, the word would be a header with nothing to print.
const char* const ProtocolHelp[] = {
    "xboard",
    " Switches to the xboard engine protocol; xboard off switches back.",
    "protover N",
    " Asked by a graphical front end; in engine mode the program",
    " answers with the features it supports.",
    "ping N",
    " Answers pong N, so a front end knows its earlier commands are done.",
    "option NAME=VALUE",
    " Sets an option the program announced to the front end with",
    " feature option=: Style=classic or Style=modern; Elo=N plays at",
    " N Elo, as strength N (the top of the range is full strength).",
    "edit",
    " The front end's board editor; the program answers that it",
    " is not supported (use setboard).",
    "?",
    " While the program thinks about its move: move now, with the",
    " best move found so far.",
    ".",
    " While analysing under the engine protocol: a status line, stat01:",
    " time, nodes, depth, root moves left and in all, the move searched.",
    "accepted",
    "rejected",
    "computer",
    "draw",
    "ics",
    "random",
    "variant",
    " Words of a graphical front end that the program accepts",
    " and ignores, so they are not taken for moves.",
    nullptr,
};

// One block of the help: the title printed above it and its null-ended array of lines. There is no
// count, so a text can grow or shrink without a change here.
struct HelpGroup {
  const char* title;
  const char* const* text;
};

// The order here is both the order of the printed list and the order of the search, so it decides
// which command a short topic means: help s shows switch from the first group, not st from the
// second. A new array needs a row here, or neither the list nor the search reaches it.
const HelpGroup HelpGroups[] = {
    {"Game", GameHelp},         {"Settings", SettingsHelp}, {"Files", FilesHelp},
    {"Analysis", AnalysisHelp}, {"Protocol", ProtocolHelp},
};

// Reads the first character without a null check, so the loops test the pointer before they call
// this.
bool IsDescription(const char* line) { return line[0] == ' '; }

// Counts up to the first blank, or to the end when there is none: 5 for "level MOVES MINUTES
// INCREMENT", 4 for "quit".
std::size_t FirstWordLength(const char* line) { return std::strcspn(line, " "); }

// The lengths must agree before the letters are compared, which keeps hash (4) from matching
// "hashsize N" (8). Upper and lower case differ, and an empty word matches no header, since each
// has at least one letter or mark.
bool FirstWordIs(const char* line, const char* word) {
  const std::size_t n = std::strlen(word);
  return n == FirstWordLength(line) && std::strncmp(line, word, n) == 0;
}

// The header line that `matches` accepts first, walking the groups in order;
// null when there is none.
template <typename Match>
const char* const* FindHeader(Match matches) {
  // The result points at the element in the array, not at the text alone, so that PrintEntry can
  // walk on from it to the description.
  for (const HelpGroup& group : HelpGroups)
    for (const char* const* line = group.text; *line; ++line)
      if (!IsDescription(*line) && matches(*line)) return line;
  return nullptr;
}

// Prints a header and the description that belongs to it: the one after the
// last of the headers that stand together with it.
void PrintEntry(const char* const* line) {
  // The increment steps past the header asked for before the loops start. For force, this prints
  // "force", the first loop passes over "manual", and the second prints the three lines below it,
  // the blank one included. Both loops test for null first, so the last entry of a group ends
  // cleanly.
  std::printf("%s\n", *line++);
  while (*line && !IsDescription(*line)) ++line;
  while (*line && IsDescription(*line)) std::printf("%s\n", *line++);
}

// The command whose name is the whole topic, else the first header that
// begins with the topic ("help le" shows level); false when there is none.
bool PrintTopic(const char* topic) {
  // The topic must not be empty: with n at 0 the second search would accept the first header of
  // all. HelpCommand sees to that.
  const std::size_t n = std::strlen(topic);
  // Whole words are tried through all the groups before any beginning is. So help hash would still
  // show hash if hashsize were moved above it, and a full command name never depends on the order
  // of the table.
  const char* const* line = FindHeader([topic](const char* header) { return FirstWordIs(header, topic); });
  // This compares with the whole header, argument names included, so a topic may run past the
  // first word: "level M" still finds level.
  if (!line) line = FindHeader([topic, n](const char* header) { return std::strncmp(header, topic, n) == 0; });
  if (!line) return false;
  PrintEntry(line);
  return true;
}

// The command words group by group, a group's line ending once it has
// passed 60 columns.
void PrintCommandList() {
  std::printf("List of commands: (help COMMAND to get more help)\n");
  for (const HelpGroup& group : HelpGroups) {
    std::printf("%s:\n", group.title);
    // The width comes from what printf returns, the number of characters written, so it starts at
    // 2 for the indent.
    int width = std::printf("  ");
    for (const char* const* line = group.text; *line; ++line) {
      if (IsDescription(*line)) continue;
      // The test comes before a word is printed, so a line may run past 60 but no word is split.
      // In the first group the width is 58 after manual and 65 after white, so black opens the
      // next line. The 1 taken off is the line break, which printf counts but which fills no
      // column.
      if (width > 60) width = std::printf("\n  ") - 1;
      // The precision of %.*s must be an int, hence the cast; it stops the output after the
      // command word, leaving the arguments out.
      width += std::printf("%.*s  ", static_cast<int>(FirstWordLength(*line)), *line);
    }
    std::printf("\n");
  }
}

}  // namespace

// Unlike the help command, this takes no shortened names: "level" gives "level MOVES MINUTES
// INCREMENT", "le" gives null. The text returned is a constant of the tables, so the caller must
// not free it and may keep the pointer.
const char* HelpHeaderFor(const char* word) {
  const char* const* line = FindHeader([word](const char* header) { return FirstWordIs(header, word); });
  return line ? *line : nullptr;
}

// An empty argument goes straight to the list. A topic that is found prints its entry alone; one
// that is not found is named in a message, and the list follows so that the right word can be
// picked from it.
void HelpCommand() {
  if (*CmdArg) {
    if (PrintTopic(CmdArg)) return;
    std::printf("Help for command %s not found\n\n", CmdArg);
  }
  PrintCommandList();
}
