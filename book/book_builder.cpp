// "book add": the build of the book from a PGN file, game by game.
#include "book/book_builder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "board/engine_state.h"
#include "board/setup.h"
#include "book/book.h"
#include "pgn/game_record.h"
#include "pgn/scanner.h"

namespace {

// Every game of the file is played from the starting position on an empty
// history, with nothing of the game before it.
void PrepareGame() {
  NewGame();
  ResetHistory();
  EngineRating = 0;
  OpponentRating = 0;
  ClearMode(ForceMode | ThinkPending);
}

void PrintStatistics(int games, std::time_t started) {
  double seconds = std::difftime(std::time(nullptr), started);
  if (seconds < 0.5) seconds = 1.0;
  const int scanned = NewPositionCount + DuplicatePositionCount;
  std::printf("\n");
  std::printf("Time = %.0f seconds\n", seconds);
  std::printf("Games compiled: %d\n", games);
  std::printf("Games per second: %f\n", games / seconds);
  std::printf("Positions scanned: %d\n", scanned);
  std::printf("Positions per second: %f\n", scanned / seconds);
  std::printf("New & unique added: %d positions\n", NewPositionCount);
  std::printf("Duplicates not added: %d positions\n", DuplicatePositionCount);
}

bool CountBookPosition(int resultCode, int mover) { return AddBookPosition(resultCode, mover) != BookFull; }

}  // namespace

void ScanIntoBook() {
  ScanMode = ScanBook;
  BookScan = {IsStrongPlayer, CountBookPosition};
}

void BuildBook(const char* pgnFileName) {
  const std::time_t started = std::time(nullptr);
  std::FILE* pgn = std::fopen(pgnFileName, "r");
  if (!pgn) {
    std::fprintf(stderr, "Cannot open file %s: %s\n", pgnFileName, std::strerror(errno));
    return;
  }
  ScanSetInput(pgn);
  if (OpenBookForBuilding() != BookOk) {
    ScanSetInput(nullptr);
    std::fclose(pgn);
    return;
  }

  DuplicatePositionCount = 0;
  NewPositionCount = 0;
  ScanIntoBook();
  int games = 0;
  for (;;) {
    PrepareGame();
    if (ScanGame() != 0) break;
    ++games;
    if (games % 10 == 0) std::printf("Games processed: %d\r", games);
    std::fflush(stdout);
  }
  ScanSetInput(nullptr);
  std::fclose(pgn);

  if (BookBuilderClose() != BookOk)
    std::fprintf(stderr, "Error writing opening book during BookBuilderClose: %s\n", std::strerror(errno));
  PrepareGame();
  PrintStatistics(games, started);
}
