// The modern search style: it finds what a search must find (mates, won
// material, the only move), and choosing it never touches the classic
// search's trees.
#include <gtest/gtest.h>

#include <string>

#include "board/attacks.h"
#include "frontend/commands.h"
#include "search/iterate.h"
#include "search/search_limits.h"
#include "search/search_style.h"
#include "search/search_thread.h"
#include "search/threads.h"
#include "search_fixture.h"

namespace {

class ModernSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureSearchReady();
    ClearTransTables();
    ModeFlags.store(HashOn | NullMoveOn);
    OutOfBookCount = 0;
    TimeIncrement = 0;
    NoMoveCount = false;
    SearchLimits = SearchLimitSet{};
    SearchLimits.useBook = false;
    SelectSearchStyle("modern");
  }
  void TearDown() override {
    DepthLimit = 0;
    SearchLimits = SearchLimitSet{};
    SetSearchThreads(1);
    SelectSearchStyle("classic");
    ModeFlags.store(HashOn | NullMoveOn);
  }
};

bool Contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

std::string PlayedMove() { return MoveToCoord(GameHistory[HistoryTop].move); }

long NodesSearched() { return MainSearch.stats.SearchNodes + MainSearch.stats.QuiesceNodes; }

TEST_F(ModernSearchTest, FindsMatesAndShowsTheirLength) {
  struct Case {
    const char* fen;
    int depth;
    const char* shown;
  };
  const Case cases[] = {
      {"k7/8/2K5/8/8/8/8/7R w - -", 5, "Mat02"},
      {"3k4/8/8/8/8/8/8/RR4K1 w - -", 12, "Mat03"},
      {"rr4k1/8/8/8/8/8/8/3K4 b - -", 12, "Mat03"},
      // A queen sacrifice before the smothered mate.
      {"r6k/6pp/7N/8/8/1Q6/8/6K1 w - -", 5, "Mat02"},
  };
  for (const Case& c : cases) {
    SetPosition(c.fen);
    const std::string out = SearchToDepth(c.depth, true);
    EXPECT_TRUE(Contains(out, c.shown)) << c.fen << "\n" << out;
  }
}

// Positions where one move wins material or saves the game; a fixed depth
// well within what a game reaches in a second.
TEST_F(ModernSearchTest, FindsTheMoveThatWins) {
  struct Case {
    const char* fen;
    const char* move;
  };
  const Case cases[] = {
      {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq -", "h5f7"},  // scholar's mate
      {"4k3/8/8/3q4/8/8/8/3RK3 w - -", "d1d5"},                                   // a queen for the taking
      {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - -", "d1d8"},                               // back-rank mate
  };
  for (const Case& c : cases) {
    SetPosition(c.fen);
    SearchToDepth(8);
    EXPECT_EQ(PlayedMove(), std::string(c.move)) << c.fen;
  }
}

// The classic trees are the classic trees whatever ran before: a modern
// search in between leaves the next classic search node for node as it was.
TEST_F(ModernSearchTest, ClassicSearchUnchangedAfterAModernOne) {
  const char* fen = "r1b2rk1/2q1bppp/p2p1n2/npp1p3/3PP3/2P2N1P/PPB2PP1/RNBQR1K1 w - -";
  SelectSearchStyle("classic");
  SetPosition(fen);
  SearchToDepth(5);
  const long classicNodes = NodesSearched();
  const std::string classicMove = PlayedMove();

  SelectSearchStyle("modern");
  SetPosition(fen);
  SearchToDepth(9);

  SelectSearchStyle("classic");
  SetPosition(fen);
  SearchToDepth(5);
  EXPECT_EQ(NodesSearched(), classicNodes);
  EXPECT_EQ(PlayedMove(), classicMove);
}

// Several principal variations and several threads: distinct legal moves,
// best first, and a legal move from the threaded search.
TEST_F(ModernSearchTest, MultiPvAndThreadsGiveLegalDistinctMoves) {
  const char* fen = "r2q1rk1/3nbppp/p2pbn2/1p2p3/4P1P1/1NN1BP2/PPPQ3P/2KR1B1R w - -";
  SetPosition(fen);
  SearchLimits.multiPv = 3;
  SearchLimits.reportOnly = true;
  SearchToDepth(7);
  ASSERT_EQ(PvSlotCount, 3);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_TRUE(IsLegalMove(PvSlotMove[k])) << k;
    if (k > 1) {
      EXPECT_GE(PvSlotScore[k - 1], PvSlotScore[k]);
    }
    for (int j = 1; j < k; ++j) EXPECT_NE(PvSlotMove[j] & 0xfff, PvSlotMove[k] & 0xfff);
  }

  SearchLimits = SearchLimitSet{};
  SearchLimits.useBook = false;
  SetSearchThreads(4);
  SetPosition(fen);
  SearchToDepth(10);
  const Move played = GameHistory[HistoryTop].move;
  RetractMove(Board.sideToMove, &GameHistory[HistoryTop].move);
  EXPECT_TRUE(IsLegalMove(played));
}

}  // namespace
