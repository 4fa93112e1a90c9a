#include "frontend/analysis_status.h"

#include <cctype>
#include <cstdio>

#include "board/board.h"
#include "frontend/input.h"
#include "notation/san.h"
#include "search/search_limits.h"
#include "search/threads.h"
#include "search/time_control.h"

namespace {

// The root move being searched, as SAN (written while the board is at the
// root: deep in the tree it could not be), its number and the root list's
// length.
char CurrentMove[sizeof SanBuffer];
int CurrentNumber = 0;
int RootMoveCount = 0;

void NoteRootMove(Move move, int number) {
  std::snprintf(CurrentMove, sizeof CurrentMove, "%s", MoveToSan(move, 1));
  CurrentNumber = number;
  RootMoveCount = static_cast<int>(PlyList[2] - PlyList[1]);
}

bool StatusRequestWaiting() {
  if (InputReady.load(std::memory_order_acquire) != 1) return false;
  const char* word = InputLine;
  while (*word == ' ' || *word == '\t') ++word;
  return word[0] == '.' && (word[1] == '\0' || std::isspace(static_cast<unsigned char>(word[1])));
}

// Called where the search looks at the clock: answers the "." waiting, and
// hands the line back so that the search goes on.
void AnswerStatusRequest() {
  if (!StatusRequestWaiting()) return;
  const int centiseconds = static_cast<int>((ClockSeconds() - SearchStart) * 100);
  const long nodes = NodesOfAllThreads();
  if (CurrentNumber > 0)
    std::printf("stat01: %d %ld %d %d %d %s\n", centiseconds, nodes, MainSearch.iterDepth,
                RootMoveCount - CurrentNumber, RootMoveCount, CurrentMove);
  else
    std::printf("stat01: %d %ld %d 0 0\n", centiseconds, nodes, MainSearch.iterDepth);
  std::fflush(stdout);
  ReleaseLine();
}

}  // namespace

void BeginAnalysisStatus() {
  CurrentNumber = RootMoveCount = 0;
  RootMoveReport = NoteRootMove;
  SearchInputPoll = AnswerStatusRequest;
}

void EndAnalysisStatus() {
  RootMoveReport = nullptr;
  SearchInputPoll = nullptr;
}
