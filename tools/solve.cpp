#include "tools/solve.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "board/engine_state.h"
#include "board/movegen.h"
#include "board/job_interrupt.h"
#include "board/progress_line.h"
#include "board/setup.h"
#include "notation/diagram.h"
#include "notation/epd.h"
#include "notation/epd_files.h"
#include "notation/san.h"
#include "search/iterate.h"
#include "search/threads.h"

bool MatchesBestMove(const char* san, const char* bestMoves) {
  const std::size_t n = std::strlen(san);
  for (const char* p = bestMoves; *p;) {
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    if (!*p) break;
    if (std::strncmp(p, san, n) == 0) return true;
    while (*p && !std::isspace(static_cast<unsigned char>(*p))) ++p;
  }
  return false;
}

namespace {

// The lines of the file that hold something: its positions, as near as
// matters for a progress count.
int CountPositions(const char* fileName) {
  std::FILE* file = std::fopen(fileName, "r");
  if (!file) return 0;
  int count = 0;
  bool blank = true;
  for (int c; (c = std::fgetc(file)) != EOF;) {
    if (c == '\n') {
      if (!blank) ++count;
      blank = true;
    } else if (!std::isspace(c)) {
      blank = false;
    }
  }
  std::fclose(file);
  return count;
}

// Whether the side to move has a legal move; the list of ply 1 is left as
// the generator makes it.
bool HasLegalMove() {
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  RemoveIllegalMoves(1);
  return PlyList[2] > PlyList[1];
}

}  // namespace

void SolveFile(const char* fileName) {
  SetMode(SolveMode);
  int correct = 0, total = 0;
  long totalNodes = 0;
  // On a terminal the bottom row tells how far the suite has got, redrawn
  // at most once a second while the boards and moves scroll above it.
  ProgressLine progress(ProgressLine::Place::BottomRow);
  const int positions = progress.Shown() ? CountPositions(fileName) : 0;
  const JobInterrupt interrupt;
  bool stopped = false;
  // The suite is read from its first position, whatever epdload left open.
  ReadEpdPosition(fileName, EpdClose);
  while (ReadEpdPosition(fileName, EpdAnnounce) == 1) {
    ResetHistory();
    DrawBoard();
    // A position without a legal move has no best move to find: it counts
    // as not solved, and no move of an earlier search is shown for it.
    if (!HasLegalMove()) {
      ++total;
      std::printf("%s : Incorrect:  (no legal move) %s\n", EpdId, EpdBestMove);
      std::printf("Correct=%d Total=%d\n", correct, total);
      continue;
    }
    if (progress.Due()) progress.Draw("Position %d of %d, %d solved so far", total + 1, positions, correct);
    Iterate();  // in SolveMode: no book, no board after the move
    if (interrupt.Requested()) {  // the cut search does not count
      ReadEpdPosition(fileName, EpdClose);  // the next solve starts at the top
      stopped = true;
      break;
    }
    ++total;
    std::printf("%s : ", EpdId);
    if (MatchesBestMove(SanBuffer, EpdBestMove)) {
      ++correct;
      std::printf("Correct:  ");
    } else {
      std::printf("Incorrect:  ");
    }
    std::printf("%s %s\n", SanBuffer, EpdBestMove);
    std::printf("Correct=%d Total=%d\n", correct, total);
    totalNodes += NodesOfAllThreads();
  }
  progress.Erase();
  if (stopped) std::printf("Stopped after %d position%s\n", total, total == 1 ? "" : "s");
  std::printf("\nTotal nodes = %ld\n", totalNodes);
  ClearMode(SolveMode);
}
