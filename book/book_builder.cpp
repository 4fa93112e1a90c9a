// "book add": the build of the book from a PGN file, game by game.
#include "book/book_builder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "board/engine_state.h"
#include "board/job_interrupt.h"
#include "board/progress_line.h"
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

long FileSize(std::FILE* file) {
  struct stat status;
  return fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode) ? static_cast<long>(status.st_size) : 0;
}

void ShowProgress(ProgressLine& progress, int games, std::FILE* pgn, long fileSize) {
  const long at = std::ftell(pgn);
  if (fileSize > 0 && at >= 0)
    progress.Draw("Games read: %d (%ld%%)", games, at * 100 / fileSize);
  else
    progress.Draw("Games read: %d", games);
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
  // The interrupt key is obeyed between games, so the book holds whole
  // games only; what was compiled until then is written as usual.
  const JobInterrupt interrupt;
  bool stopped = false;
  ProgressLine progress;
  const long fileSize = progress.Shown() ? FileSize(pgn) : 0;
  for (;;) {
    PrepareGame();
    if (ScanGame() != 0) break;
    ++games;
    if (progress.Shown()) {
      if (progress.Due()) ShowProgress(progress, games, pgn, fileSize);
    } else if (games % 10 == 0) {
      std::printf("Games processed: %d\r", games);
    }
    std::fflush(stdout);
    if (interrupt.Requested()) {
      stopped = true;
      break;
    }
  }
  progress.Erase();
  // A file that could not be read to its end adds nothing: the book stays
  // as it was.
  const bool unread = ScanReadFailed();
  ScanSetInput(nullptr);
  std::fclose(pgn);
  if (stopped) std::printf("Stopped after %d game%s\n", games, games == 1 ? "" : "s");

  if (unread) {
    UnloadBook();
    std::printf("The book was not changed\n");
  } else if (BookBuilderClose() != BookOk) {
    std::fprintf(stderr, "Error writing opening book during BookBuilderClose: Cannot write to file %s: %s\n",
                 BookFileName, std::strerror(errno));
  }
  PrepareGame();
  PrintStatistics(games, started);
}
