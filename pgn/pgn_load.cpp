// Reading a game from a PGN file.
#include <cstdio>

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
  ScanMode = ScanLoad;
  ScanGame();
  ScanSetInput(nullptr);
  std::fclose(file);
  DrawBoard();
  ClearTransTables();
}
