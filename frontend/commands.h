// The command handlers behind CommandTable. They take no parameters and read
// CmdArg and CmdArg2 (frontend/dispatch.h).
#pragma once

// Protocol words of a graphical front end that are accepted and ignored.
void DoNothingCommand();

// Mode commands (commands_modes.cpp).
void QuitCommand();
void ForceCommand();
void PostCommand();
void NoPostCommand();
void HardCommand();
void EasyCommand();
void XboardCommand();

// analyze, exit, activate (commands_modes.cpp).
void AnalyzeCommand();
void ExitCommand();
void ActivateCommand();

// Protocol and information commands (commands_protocol.cpp).
void ProtoverCommand();
void PingCommand();
void EditCommand();
void VersionCommand();
void UsageCommand();

// Game control (commands_game.cpp).
void NewCommand();
void WhiteCommand();
void BlackCommand();
void SwitchCommand();
void RatingCommand();
void UndoCommand();
void RemoveCommand();
void HintCommand();

// bench [DEPTH]: the search's fingerprint (bench_command.cpp).
void BenchCommand();

// help (help.cpp).
void HelpCommand();

// cores N: the number of searching threads (commands_threads.cpp).
void CoresCommand();
// style classic|modern (commands_style.cpp).
void StyleCommand();
// Sets the search style by its name; false for a name that is neither.
bool SelectSearchStyle(const char* name);

// strength ELO | off (commands_strength.cpp).
void StrengthCommand();

// xboard's option NAME=VALUE, for the options announced with feature
// option= (commands_option.cpp).
void OptionCommand();

// hashsize and memory (commands_hash.cpp).
void HashSizeRow();
void MemoryRow();

// Files: players, logs, positions, games (commands_files.cpp).
void ListRow();
void NameCommand();
void ResultCommand();
void SetboardCommand();
void EpdSaveCommand();
void EpdCommand();
void EpdLoadCommand();
void PgnSaveCommand();
void PgnLoadCommand();

// Reports and closes a game log that can no longer be written; the main loop
// calls it after every line.
void CheckGameLog();

// show (display.cpp).
void ShowCommand();

// The opening book (commands_book.cpp): book ARG [ARG2] and bk.
void BookCommand(const char* arg, const char* arg2);
void BookRow();
void BkCommand();

// The engine's side, depth and time; hash and null (commands_time.cpp).
void GoCommand();
void DepthCommand();
void SdCommand();
void LevelCommand();
void StCommand();
void TimeCommand();
void OtimCommand();
void HashCommand();
void NullCommand();

// solve, solveepd and test (commands_tools.cpp).
void SolveCommand();
void TestCommand();
