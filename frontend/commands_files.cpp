// Commands that read and write files: positions, games, the book, players.
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "players/players.h"

void ListRow() { ListCommand(CmdArg); }
