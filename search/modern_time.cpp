/*
 * Sets how long a clock-driven search may run and decides after each iteration whether to stop.
 * ModernTimeBegin doubles MoveBudget up to HardBudget, and each finished iteration then weighs
 * elapsed time against the original budget, scaled by best-move stability and score drop. The
 * shared Plan carries this between calls, so ModernTimeBegin must come first.
 */
#include "search/modern_time.h"

#include "board/engine_state.h"
#include "search/clock_check.h"
#include "search/movepick.h"
#include "search/search_limits.h"
#include "search/time_control.h"

namespace {

struct TimePlan {
  bool managed = false;
  float base = 0;
  float savedBudget = 0;
  Move lastBest = 0;
  int stableIterations = 0;
  int lastScore = 0;
  bool haveScore = false;
};
TimePlan Plan;

// The factor on the base for a best move unchanged for `stable` iterations.
float StabilityScale(int stable) {
  static constexpr float Scale[] = {1.35f, 1.15f, 1.0f, 0.9f, 0.8f, 0.72f};
  return Scale[stable < 5 ? stable : 5];
}

}  // namespace

void ModernTimeBegin() {
  Plan = TimePlan{};
  // Saved before the early return because ModernTimeEnd writes it back even when unmanaged.
  Plan.savedBudget = MoveBudget;
  Plan.managed = ClockEndsSearch() && (IsSet(ClockControl) || SearchLimits.shareOfClock) && !IsSet(PonderActive);
  if (!Plan.managed) return;
  Plan.base = MoveBudget;
  const float stop = 2.0f * MoveBudget;
  MoveBudget = stop < HardBudget ? stop : HardBudget;
}

bool ModernTimeAfterIteration(int score, Move best, int depth) {
  if (!Plan.managed) return false;
  if (depth > 1 && SameMove(best, Plan.lastBest)) ++Plan.stableIterations;
  else Plan.stableIterations = 0;
  Plan.lastBest = best;
  float scale = StabilityScale(Plan.stableIterations);
  if (Plan.haveScore) {
    // A rising score makes this negative and leaves the scale alone.
    const int drop = Plan.lastScore - score;
    if (drop > 60) scale *= 1.5f;
    else if (drop > 25) scale *= 1.2f;
  }
  Plan.lastScore = score;
  Plan.haveScore = true;
  const double elapsed = ClockSeconds() - SearchStart;
  // With base 10 and five unchanged iterations, the first limit is 0.65 * 10 * 0.72 = 4.68
  // seconds.
  return elapsed >= 0.65 * Plan.base * scale || elapsed >= 0.6 * MoveBudget;
}

bool ModernTimeManaged() { return Plan.managed; }

void ModernTimeEnd() { MoveBudget = Plan.savedBudget; }
