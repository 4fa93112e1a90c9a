#include "search/search_end.h"

#include <chrono>
#include <thread>

#include "board/engine_state.h"
#include "search/clock_check.h"
#include "search/iterate.h"
#include "search/scores.h"
#include "search/search_limits.h"
#include "search/threads.h"
#include "search/time_control.h"
#include "search/transposition.h"

namespace {

// A search that ends only when it is told to, whatever it finds.
bool RunsUntilStopped() { return SearchLimits.untilStopped || IsSet(PonderActive); }

// The front end asked for the search of a forced move itself (a depth, node
// or mate limit, analysis): the other limits end it.
bool ForcedMoveSearchedInFull() { return SearchLimits.untilStopped || SearchLimits.searchForcedMove; }

}  // namespace

bool ForcedMovePlayedUnsearched() { return !ForcedMoveSearchedInFull() && !SearchLimits.reportForcedMove; }

bool MateEndsSearch() {
  const int score = RootScore, depth = MainSearch.iterDepth;
  if (!IsSet(EngineMode)) return (score < 0 ? -score : score) + depth > WindowBound;
  if (RunsUntilStopped() || score <= MateThreshold) return false;
  // The side to move mates on ply 2N - 1 of a mate in N moves: an iteration
  // that deep has searched every shorter line, so no quicker mate is left.
  const int mateMoves = (32769 - score) / 2;
  return depth >= 2 * mateMoves - 1;
}

bool IterationsEndHere(int legalMoves) {
  if (MateEndsSearch()) return true;
  return legalMoves == 1 && !ForcedMoveSearchedInFull();
}

void SpendBudgetWhenMated() {
  if (!IsSet(EngineMode) || RunsUntilStopped() || RootScore >= -MateThreshold || !ClockEndsSearch()) return;
  const bool clock = IsSet(ClockControl) || SearchLimits.shareOfClock;
  if (!clock && FixedMoveSeconds <= 0 && SearchLimits.hardSeconds <= 0) return;  // no budget to spend
  // Under a game clock no iteration would start after two thirds of the
  // budget; under a move time the search runs to its end.
  const double until = clock ? MoveBudget * 2.0 / 3.0 : MoveBudget;
  while (!IsSet(TimeUp) && ClockSeconds() - SearchStart < until) {
    CheckClock(MainSearch);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}
