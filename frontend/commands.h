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

// help (help.cpp).
void HelpCommand();

// hashsize and memory (commands_hash.cpp).
void HashSizeRow();
void MemoryRow();

// list (commands_files.cpp).
void ListRow();

// The engine's side, depth and time; hash and null (commands_time.cpp).
void GoCommand();
void DepthCommand();
void LevelCommand();
void StCommand();
void TimeCommand();
void HashCommand();
void NullCommand();
