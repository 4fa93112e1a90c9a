// Reading a game from a PGN file.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "board/engine_state.h"
#include "board/setup.h"
#include "board/snapshot.h"
#include "notation/diagram.h"
#include "pgn/game_backup.h"
#include "pgn/game_record.h"
#include "pgn/pgn_files.h"
#include "pgn/scanner.h"
#include "search/iterate.h"
#include "search/time_control.h"
#include "search/transposition.h"

void LoadPgn(const char* fileName) {
  std::FILE* file = std::fopen(fileName, "r");
  if (!file) {
    std::printf("Cannot open file %s\n", fileName);
    return;
  }
  // Everything a load replaces, kept until the load has succeeded.
  GameBackup before;
  before.Save();
  ScanSetInput(file);
  NewGame();  // also forgets the tags and comments of the game before
  // The game that was on the board may have ended; the loaded one goes on.
  ClearMode(GameOver);
  CaptureCount[White] = CaptureCount[Black] = 0;
  ScanMode = ScanLoad;
  const int result = ScanGame();
  const bool unread = ScanReadFailed(), refused = ScanRefusedPosition();
  ScanSetInput(nullptr);
  std::fclose(file);
  // A file that could not be read, that holds no game, or whose game cannot
  // be set up leaves the game that was on the board. An error inside the
  // move text keeps the moves before it, and so does an interrupt.
  if (unread || refused || result == 2) {
    if (result == 2 && !unread) std::printf("No game found in %s\n", fileName);
    before.Restore();
    std::printf("The game stays as it was\n");
    std::fflush(stdout);
    return;
  }
  if (result == ScanStopped) std::printf("Stopped after %d move%s\n", HistoryTop + 1, HistoryTop == 0 ? "" : "s");
  DrawBoard();
  ClearTransTables();
}
