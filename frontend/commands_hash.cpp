// The commands that size the transposition table.
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "search/hash_size_commands.h"

void HashSizeRow() { HashSizeCommand(CmdArg); }

void MemoryRow() { MemoryCommand(CmdArg); }
