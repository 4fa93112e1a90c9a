#include <gtest/gtest.h>

#include "eval/evaluate.h"
#include "search/alphabeta.h"
#include "search/movepick.h"
#include "search/root.h"
#include "search/scores.h"
#include "search/search_thread.h"
#include "search_fixture.h"

namespace {

class AlphaBeta : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureSearchReady();
    ClearMoveOrdering(MainSearch);
    ClearSearchPlies(MainSearch);
    ClearTransTables();
    ResetSearchStatistics(MainSearch);
    MainSearch.iterationBest = NoScore;
    MainSearch.iterDepth = 4;
    DepthLimit = 4;  // no clock checks
    ModeFlags.store(HashOn | NullMoveOn);
  }
  void TearDown() override {
    DepthLimit = 0;
    ModeFlags.store(HashOn | NullMoveOn);
  }
  // Plays coordinate moves on the current position.
  static void Play(std::initializer_list<const char*> moves) {
    for (const char* text : moves) {
      Move m = MakeMove(Sq(text), Sq(text + 2));
      PlayMove(Board.sideToMove, &m);
    }
  }
};

TEST_F(AlphaBeta, PositionSeenBeforeInTheLineIsADraw) {
  SetStartPosition();
  Play({"g1f3", "g8f6", "f3g1", "f6g8"});
  StartListsAt(2);
  EXPECT_EQ(RepetitionCount(), 1);
  EXPECT_EQ(AlphaBetaSearch(MainSearch, 2, 3, -100, 100, PvNode), 0);
  EXPECT_EQ(MainSearch.stats.RptCnt, 1);
  Play({"g1f3", "g8f6", "f3g1", "f6g8"});
  EXPECT_EQ(RepetitionCount(), 2);
}

TEST_F(AlphaBeta, OnlyReplyToCheckSearchedDeeper) {
  // The rook checks along the first rank and its own pawn blocks g2: h2
  // is the king's one square.
  SetPosition("4k3/8/8/8/8/8/6P1/r6K w - -");
  StartListsAt(2);
  AlphaBetaSearch(MainSearch, 2, 1, -WindowBound, WindowBound, PvNode);
  EXPECT_EQ(MainSearch.stats.Ext.OneRep, 1);
}

// Null move is tried only where passing can prove a cut-off: not at a
// principal-variation node, not at depth 1, not in check, not right after
// a pass, not when the side has no more than a minor piece besides pawns.
TEST_F(AlphaBeta, NullMoveOnlyWhereAllowed) {
  struct Case {
    const char* fen;
    int depth;
    int kind;
    bool afterPass;
    bool nullMoves;
    long cuts;
  };
  const char* ahead = "4k3/pppp4/8/8/8/8/PPPP4/QQ2K3 w - -";
  const Case cases[] = {
      {ahead, 2, CutNode, false, true, 1},
      {ahead, 2, AllNode, false, true, 1},
      {ahead, 2, PvNode, false, true, 0},
      {ahead, 1, CutNode, false, true, 0},
      {ahead, 2, CutNode, true, true, 0},
      {ahead, 2, CutNode, false, false, 0},
      {"4k3/pppp4/8/8/8/8/PPPP4/1B2K3 w - -", 2, CutNode, false, true, 0},   // a bishop only
      {"4k3/pppp4/8/8/8/8/PPPP4/1Q2K2r w - -", 2, CutNode, false, true, 0},  // in check
  };
  for (const Case& c : cases) {
    SetPosition(c.fen);
    StartListsAt(3);
    if (c.afterPass) {
      PlayNullMove(Board.sideToMove);
      PlayNullMove(Board.sideToMove);
    }
    ModeFlags.store(c.nullMoves ? NullMoveOn : 0u);  // no table: every node is searched
    MainSearch.stats.NullCut = 0;
    AlphaBetaSearch(MainSearch, 3, c.depth, -1, 0, c.kind);
    EXPECT_EQ(MainSearch.stats.NullCut, c.cuts) << c.fen << " depth " << c.depth << " kind " << c.kind;
  }
}

// Far ahead in material, but passing would allow mate on the back rank:
// the failed null move reveals the threat, and the node looks one ply
// deeper.
TEST_F(AlphaBeta, MateThreatFoundByPassingExtends) {
  ModeFlags.store(NullMoveOn);
  SetPosition("r6k/8/2NN4/8/1PPP4/8/5PPP/6K1 w - -");
  StartListsAt(3);
  AlphaBetaSearch(MainSearch, 3, 4, 99, 100, CutNode);
  EXPECT_GE(MainSearch.stats.Ext.Mate, 1);
  // With an escape square for the king passing is safe, and cuts off.
  MainSearch.stats.Ext.Mate = MainSearch.stats.NullCut = 0;
  SetPosition("r6k/8/2NN4/8/1PPP4/7P/5PP1/6K1 w - -");
  StartListsAt(3);
  AlphaBetaSearch(MainSearch, 3, 4, 99, 100, CutNode);
  EXPECT_EQ(MainSearch.stats.Ext.Mate, 0);
  EXPECT_EQ(MainSearch.stats.NullCut, 1);
}

// At depth 1, 400 below alpha with positional margins of 150, a quiet move
// that neither captures nor checks cannot reach alpha; when every move is
// such, the node is its static score.
TEST_F(AlphaBeta, FutileQuietMovesPrunedAtTheHorizon) {
  SetPosition("4k3/8/8/3p4/3P4/8/8/4K3 w - -");
  StartListsAt(2);
  MaxPosnScore[White] = MaxPosnScore[Black] = 150;
  const int balance = 0;
  const int v = AlphaBetaSearch(MainSearch, 2, 1, balance + 400, balance + 401, CutNode);
  EXPECT_EQ(v, EvaluatePosition(balance + 400, balance + 401));
  EXPECT_EQ(MainSearch.stats.QuiesceNodes, 0);
}

// Once the root has a mate in 3 (32763), no node from ply 4 on can be
// part of a quicker one: it returns the material balance at once.
TEST_F(AlphaBeta, RootMateCutsDeeperNodes) {
  SetPosition("4k3/8/8/8/8/8/3Q4/4K3 w - -");
  StartListsAt(4);
  MainSearch.iterationBest = 32763;
  EXPECT_EQ(AlphaBetaSearch(MainSearch, 4, 3, -WindowBound, WindowBound, CutNode), 1100);
  EXPECT_EQ(MainSearch.stats.SearchNodes, 0);
  MainSearch.iterationBest = NoScore;
}

TEST_F(AlphaBeta, CheckmatedSideScoresItsPly) {
  SetPosition("k7/8/8/8/8/8/5PPP/r5K1 w - -");
  StartListsAt(6);
  EXPECT_EQ(AlphaBetaSearch(MainSearch, 6, 3, -WindowBound, WindowBound, PvNode), MatedScore(6));
}

TEST_F(AlphaBeta, StalemateScoresZero) {
  SetPosition("k7/2Q5/1K6/8/8/8/8/8 b - -");
  StartListsAt(2);
  EXPECT_EQ(AlphaBetaSearch(MainSearch, 2, 3, -WindowBound, WindowBound, PvNode), 0);
}

// A line that keeps extending reaches the end of the per-ply tables: it is
// cut there with the static score, never written past them.
TEST_F(AlphaBeta, LineReachingTheLastPlyIsCut) {
  SetPosition("4k3/8/8/8/8/8/3Q4/4K3 w - -");
  StartListsAt(MaxPly);
  EXPECT_EQ(AlphaBetaSearch(MainSearch, MaxPly, 5, -WindowBound, WindowBound, PvNode), EvaluatePosition(-WindowBound, WindowBound));
  EXPECT_EQ(MainSearch.stats.SearchNodes, 0);
}

}  // namespace
