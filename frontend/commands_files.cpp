// Commands that read and write files: positions, games, logs, players.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "board/engine_state.h"
#include "board/setup.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "frontend/settings.h"
#include "notation/epd.h"
#include "notation/diagram.h"
#include "notation/epd_files.h"
#include "notation/file_write.h"
#include "pgn/game_record.h"
#include "pgn/pgn_files.h"
#include "players/players.h"
#include "search/iterate.h"

void ListRow() { ListCommand(CmdArg); }

namespace {

// A name command picked the numbers of a log and a game file, and no result
// has ended that game yet. The game is saved by result even when its log
// could not be written.
bool NamedGameOpen = false;

// Closes the game log. A log that could not be written completely is
// reported and removed: a log with holes would pass for the whole game.
void CloseGameLog() {
  const bool failed = std::ferror(LogStream) != 0 || std::fflush(LogStream) != 0;
  const int error = errno;
  const bool closeFailed = std::fclose(LogStream) != 0;
  LogStream = stdout;
  if (!failed && !closeFailed) return;
  ReportWriteError(LogFileName, failed ? error : errno);
  std::remove(LogFileName);
}

}  // namespace

void CheckGameLog() {
  if (!LogIsSeparate()) return;
  if (std::ferror(LogStream) == 0 && std::fflush(LogStream) == 0) return;
  CloseGameLog();
}

// Records the opponent and opens the first free numbered log; the game file
// of the same number is written by result.
void NameCommand() {
  std::snprintf(PlayerName, sizeof PlayerName, "%s", CmdArg);
  if (LogIsSeparate()) CloseGameLog();  // a second name starts a new log; the old one is complete
  for (int i = 0; i < 1000; ++i) {
    std::snprintf(LogFileName, sizeof LogFileName, "log.%03d", i);
    std::snprintf(GameFileName, sizeof GameFileName, "game.%03d", i);
    if (access(LogFileName, F_OK) == 0) continue;
    NamedGameOpen = true;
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
// the result against the opponent. Without a name there is nothing to end.
// The result is kept with the game in every case, for a later pgnsave.
void ResultCommand() {
  // Under the engine protocol the game is over once the front end says so:
  // no more thinking, pondering or moves until a new game or position.
  if (IsSet(EngineMode)) SetMode(GameOver);
  const std::string word(CmdArg, std::strcspn(CmdArg, " {"));
  if (word == "1-0" || word == "0-1" || word == "1/2-1/2" || word == "*") RecordedResult = word;
  if (!NamedGameOpen) return;
  NamedGameOpen = false;
  if (LogIsSeparate()) {
    std::fprintf(LogStream, "result: %s\n", CmdArg);
    CloseGameLog();
  }
  if (!IsSet(EngineMode)) std::printf("Save to %s\n", GameFileName);
  SavePgn(GameFileName, CmdArg);
  UpdatePlayer(PlayerName, CmdArg, EngineSide);
}

// A position that does not parse or cannot be played is refused and the
// game goes on as it was: the position, its history and the clocks.
void SetboardCommand() {
  if (const char* problem = SetUpEpdLine(CmdArg)) return RefusePosition(problem);
  ResetHistory();
}

void EpdSaveCommand() {
  if (!*CmdArg) {
    std::printf("Invalid filename.\n");
    return;
  }
  WriteEpdLine(CmdArg);
}

void EpdCommand() {
  if (const char* problem = SetUpEpdLine(CmdArg)) return RefusePosition(problem);
  ResetHistory();
  DrawBoard();
  std::printf("\n%s : Best move = %s\n", EpdId, EpdBestMove);
}

void EpdLoadCommand() { LoadEpdPosition(CmdArg); }

void PgnSaveCommand() {
  if (!*CmdArg) {
    std::printf("Invalid filename.\n");
    return;
  }
  SavePgn(CmdArg, "");
}

void PgnLoadCommand() { LoadPgn(CmdArg); }
