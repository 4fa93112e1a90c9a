// Reading a game from a PGN file.
#include <cstdio>

#include "board/engine_state.h"
#include "board/setup.h"
#include "notation/diagram.h"
#include "pgn/pgn_files.h"
#include "pgn/scanner.h"
#include "search/transposition.h"

void LoadPgn(const char* fileName) {
  std::FILE* file = std::fopen(fileName, "r");
  if (!file) {
    std::printf("Cannot open file %s\n", fileName);
    return;
  }
  ScanSetInput(file);
  NewGame();  // also forgets the tags and comments of the game before
  // The game that was on the board may have ended; the loaded one goes on.
  ClearMode(GameOver);
  CaptureCount[White] = CaptureCount[Black] = 0;
  ScanMode = ScanLoad;
  const bool stopped = ScanGame() == ScanStopped;
  ScanSetInput(nullptr);
  std::fclose(file);
  if (stopped) std::printf("Stopped after %d move%s\n", HistoryTop + 1, HistoryTop == 0 ? "" : "s");
  DrawBoard();
  ClearTransTables();
}
