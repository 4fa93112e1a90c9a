// The command interpreter: every input line is a command of CommandTable or a
// move for the side to move.
#pragma once

#include "notation/words.h"  // SameWord, which the command table is searched with

// Three pointers into InputLine at the first, second and third word. Nothing
// is written between the words, so each sees the rest of the line from its
// word on: a handler takes CmdArg as "everything after the command word".
inline char* CmdWord;
inline char* CmdArg;
inline char* CmdArg2;

using CommandHandler = void (*)();

struct CommandRow {
  const char* name;
  CommandHandler handler;
};

// Searched from the first row; ends with a row without a name.
extern const CommandRow CommandTable[];


// Cuts InputLine into words and runs its command, or plays it as a move.
void DispatchLine();
