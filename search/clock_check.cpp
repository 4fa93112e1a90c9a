/*
 * Turns waiting input and elapsed time into TimeUp, input first, so a line that stops the search
 * skips the clock.
 */
#include "search/clock_check.h"

#include "search/iterate.h"
#include "search/root.h"
#include "search/scores.h"

void CheckClock(const SearchThread& t) {
  if (SearchInputPoll) SearchInputPoll();
  if (IsSet(PonderActive)) {
    if (InputReady.load(std::memory_order_relaxed)) SetMode(TimeUp);
    return;
  }
  if (WatchInput && InputReady.load(std::memory_order_acquire)) {
    switch (WatchInput()) {
      case LineDuringSearch::Abandon:
        SearchAbandoned = true;
        SetMode(TimeUp);
        return;
      case LineDuringSearch::MoveNow:
        SetMode(TimeUp);
        return;
      case LineDuringSearch::Wait:
        break;
    }
  }
  ElapsedTime = ClockSeconds() - SearchStart;
  if (ElapsedTime >= MoveBudget) {
    // With RootScore 100, a last root move at 70 (below 76) searches on towards HardBudget.
    if (t.iterationBest == NoScore || t.lastRootMoveScore >= RootScore - 24 || IsSet(SolveMode) ||
        ElapsedTime >= HardBudget)
      SetMode(TimeUp);
  } else if (ElapsedTime >= HardBudget) {
    // Reached when hardSeconds, which caps HardBudget alone, leaves it below MoveBudget.
    SetMode(TimeUp);
  }
}
