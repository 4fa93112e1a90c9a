#include "tools/solve.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "board/engine_state.h"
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

void SolveFile(const char* fileName) {
  SetMode(SolveMode);
  int correct = 0, total = 0;
  long totalNodes = 0;
  while (ReadEpdPosition(fileName, EpdAnnounce) == 1) {
    ResetHistory();
    DrawBoard();
    Iterate();  // in SolveMode: no book, no board after the move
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
  std::printf("\nTotal nodes = %ld\n", totalNodes);
  ClearMode(SolveMode);
}
