#include <gtest/gtest.h>

#include "eval/evaluate.h"
#include "search/alphabeta.h"
#include "search/movepick.h"
#include "search/quiescence.h"
#include "search/root.h"
#include "search/scores.h"
#include "search/search_thread.h"
#include "search_fixture.h"

namespace {

class Quiescence : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureSearchReady();
    ClearMoveOrdering(MainSearch);
    ClearTransTables();
    ResetSearchStatistics(MainSearch);
    MainSearch.iterationBest = NoScore;
    StartListsAt(6);
  }
};

TEST_F(Quiescence, MatedSideScoresItsPly) {
  SetPosition("k7/8/8/8/8/8/5PPP/r5K1 w - -");
  EXPECT_EQ(QuiescenceSearch(MainSearch, 5, -WindowBound, WindowBound), MatedScore(5));
  EXPECT_EQ(QuiescenceSearch(MainSearch, 5, -WindowBound, WindowBound), 5 - 32769);
}

// In check the stand-pat score only counts once an evasion is known to
// exist; then it cuts off at once without searching.
TEST_F(Quiescence, InCheckStandsPatAfterFindingAnEvasion) {
  SetPosition("4k3/8/8/8/8/8/4r3/Q3K3 w - -");  // the king takes the rook or steps aside
  const int standPat = EvaluatePosition(-100, 100);
  ASSERT_GE(standPat, 100);
  EXPECT_EQ(QuiescenceSearch(MainSearch, 3, -100, 100), standPat);
  EXPECT_EQ(MainSearch.stats.QuiesceNodes, 0);
  EXPECT_NE(MainSearch.inCheck[3], 0);
}

TEST_F(Quiescence, QueenNeverTakesAPawnDefendedByAPawn) {
  SetPosition("4k3/8/4p3/3p4/8/8/8/3QK3 w - -");
  QuiescenceSearch(MainSearch, 2, -WindowBound, WindowBound);
  EXPECT_EQ(MainSearch.stats.QuiesceNodes, 0);
}

TEST_F(Quiescence, WinningCaptureIsTaken) {
  SetPosition("4k3/8/8/3r4/8/8/8/3QK3 w - -");  // the rook hangs
  const int before = EvaluatePosition(-WindowBound, WindowBound);
  EXPECT_GE(QuiescenceSearch(MainSearch, 2, -WindowBound, WindowBound), before + 500);
  EXPECT_GT(MainSearch.stats.QuiesceNodes, 0);
}

// Drawn positions (here a lone knight) score 0 before any evaluation.
TEST_F(Quiescence, DrawnPositionScoresZeroWithoutEvaluating) {
  SetPosition("4k3/8/8/8/8/8/8/2N1K3 w - -");
  const long evaluations = EvalCount;
  EXPECT_EQ(QuiescenceSearch(MainSearch, 2, -50, 50), 0);
  EXPECT_EQ(EvalCount, evaluations);
}

}  // namespace
