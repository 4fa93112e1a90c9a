// The modern search's clock rules: a best move that keeps changing, or a
// falling score, buys time; a settled one gives it back; searches without a
// clock keep their own limits.
#include <gtest/gtest.h>

#include "board/engine_state.h"
#include "search/modern_time.h"
#include "search/search_limits.h"
#include "search/time_control.h"

namespace {

class ModernTime : public ::testing::Test {
 protected:
  void SetUp() override {
    ModeFlags.store(HashOn | NullMoveOn | ClockControl);
    DepthLimit = 0;
    SearchLimits = SearchLimitSet{};
    MoveBudget = 1.0f;
    HardBudget = 4.0f;
  }
  void TearDown() override {
    ModeFlags.store(HashOn | NullMoveOn);
    MoveBudget = 5.0f;
  }
};

// Whether the search stops after the iterations of `moves` (one best move
// per iteration) and `scores`, with `elapsed` of the budget of 1 s spent.
bool StopsAfter(const std::vector<Move>& moves, const std::vector<int>& scores, double elapsed) {
  ModernTimeBegin();
  SearchStart = ClockSeconds() - elapsed;
  bool stop = false;
  for (std::size_t i = 0; i < moves.size(); ++i) stop = ModernTimeAfterIteration(scores[i], moves[i], static_cast<int>(i) + 1);
  ModernTimeEnd();
  return stop;
}

TEST_F(ModernTime, StabilityAndTroubleDecide) {
  const Move a = MakeMove(12, 28), b = MakeMove(6, 21);
  struct Case {
    std::vector<Move> moves;
    std::vector<int> scores;
    double elapsed;
    bool stops;
  };
  const Case cases[] = {
      // Half the budget spent: a move settled for five iterations stops,
      // one that just changed goes on.
      {{a, a, a, a, a, a}, {20, 20, 20, 20, 20, 20}, 0.5, true},
      {{a, a, a, a, a, b}, {20, 20, 20, 20, 20, 20}, 0.5, false},
      // Two thirds spent: with the move settled for two iterations it stops,
      // unless the score has just fallen by more than 60.
      {{b, a, a, a}, {20, 20, 20, 20}, 0.7, true},
      {{b, a, a, a}, {20, 20, 20, -50}, 0.7, false},
      // Early on nothing stops.
      {{a, b}, {0, 0}, 0.1, false},
      // Past 1.2 budgets nothing goes on, however unsettled.
      {{a, b, a, b}, {0, -100, -200, -300}, 1.25, true},
  };
  for (const Case& c : cases) EXPECT_EQ(StopsAfter(c.moves, c.scores, c.elapsed), c.stops) << c.elapsed;
}

TEST_F(ModernTime, TheSearchStopsAtTwiceTheShareAndTheBudgetComesBack) {
  ModernTimeBegin();
  EXPECT_FLOAT_EQ(MoveBudget, 2.0f);
  ModernTimeEnd();
  EXPECT_FLOAT_EQ(MoveBudget, 1.0f);
  // Within a hard budget below twice the share, the hard budget.
  HardBudget = 1.5f;
  ModernTimeBegin();
  EXPECT_FLOAT_EQ(MoveBudget, 1.5f);
  ModernTimeEnd();
}

TEST_F(ModernTime, WithoutAClockTheRulesStayOut) {
  ModeFlags.store(HashOn | NullMoveOn);  // a fixed time per move
  ModernTimeBegin();
  EXPECT_FALSE(ModernTimeManaged());
  EXPECT_FLOAT_EQ(MoveBudget, 1.0f);
  EXPECT_FALSE(ModernTimeAfterIteration(0, MakeMove(12, 28), 5));
  ModernTimeEnd();
  ModeFlags.store(HashOn | NullMoveOn | ClockControl | PonderActive);  // pondering
  ModernTimeBegin();
  EXPECT_FALSE(ModernTimeManaged());
  ModernTimeEnd();
}

}  // namespace
