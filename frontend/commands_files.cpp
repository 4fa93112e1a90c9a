// Commands that read and write files: positions, games, logs, players.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "board/engine_state.h"
#include "board/setup.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "frontend/settings.h"
#include "notation/epd.h"
#include "notation/diagram.h"
#include "notation/epd_files.h"
#include "pgn/game_record.h"
#include "pgn/pgn_files.h"
#include "players/players.h"

void ListRow() { ListCommand(CmdArg); }

// Records the opponent and opens the first free numbered log; the game file
// of the same number is written by result.
void NameCommand() {
  std::snprintf(PlayerName, sizeof PlayerName, "%s", CmdArg);
  if (LogIsSeparate()) {  // a second name starts a new log; the old one is complete
    std::fclose(LogStream);
    LogStream = stdout;
  }
  for (int i = 0; i < 1000; ++i) {
    std::snprintf(LogFileName, sizeof LogFileName, "log.%03d", i);
    std::snprintf(GameFileName, sizeof GameFileName, "game.%03d", i);
    if (access(LogFileName, F_OK) == 0) continue;
    if (std::FILE* log = std::fopen(LogFileName, "w")) {
      LogStream = log;
    } else {
      LogStream = stdout;
      std::fprintf(stderr, "Failed to open %s for writing: %s\n", LogFileName, std::strerror(errno));
    }
    return;
  }
  std::fprintf(stderr, "Could not create logfile, all slots occupied.\n");
  std::fprintf(stderr, "You may consider deleting or renaming your existing logfiles.\n");
}

// Ends the game that name began: closes the log, saves the game and records
// the result against the opponent. Without a log there is nothing to save.
void ResultCommand() {
  // Under the engine protocol the game is over once the front end says so:
  // no more thinking, pondering or moves until a new game or position.
  if (IsSet(EngineMode)) SetMode(GameOver);
  if (!LogIsSeparate()) return;
  std::fprintf(LogStream, "result: %s\n", CmdArg);
  std::fclose(LogStream);
  LogStream = stdout;
  if (!IsSet(EngineMode)) std::printf("Save to %s\n", GameFileName);
  SavePgn(GameFileName, CmdArg);
  UpdatePlayer(PlayerName, CmdArg);
}

void SetboardCommand() {
  ReadEpdLine(CmdArg);
  ResetHistory();
  CheckBoard();
}

void EpdSaveCommand() {
  if (!*CmdArg) {
    std::printf("Invalid filename.\n");
    return;
  }
  WriteEpdLine(CmdArg);
}

void EpdCommand() {
  ReadEpdLine(CmdArg);
  ResetHistory();
  DrawBoard();
  std::printf("\n%s : Best move = %s\n", EpdId, EpdBestMove);
}

void EpdLoadCommand() {
  LoadEpdPosition(CmdArg);
  CheckBoard();
}

void PgnSaveCommand() {
  if (!*CmdArg) {
    std::printf("Invalid filename.\n");
    return;
  }
  SavePgn(CmdArg, "");
}

void PgnLoadCommand() { LoadPgn(CmdArg); }
