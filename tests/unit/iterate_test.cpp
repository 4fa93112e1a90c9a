#include <gtest/gtest.h>

#include <chrono>

#include "board/attacks.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "search/alphabeta.h"
#include "search/movepick.h"
#include "search/root.h"
#include "search/scores.h"
#include "search/search_end.h"
#include "search/search_limits.h"
#include "search/search_thread.h"
#include "search_fixture.h"

namespace {

class IterateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureSearchReady();
    ClearTransTables();
    ModeFlags.store(HashOn | NullMoveOn);
    OutOfBookCount = 0;
    TimeIncrement = 0;
    NoMoveCount = false;
  }
  void TearDown() override {
    DepthLimit = 0;
    ModeFlags.store(HashOn | NullMoveOn);
  }
};

bool InCheckNow() { return IsAttacked(Board.kingSquare[Board.sideToMove], Board.sideToMove ^ 1); }

// A plain proof search, independent of the engine: whether the side to move
// can force mate within `moves` moves.
bool ForcesMate(int moves) {
  const int side = Board.sideToMove;
  for (Move m : FillLegalList()) {
    PlayMove(side, &m);
    std::vector<Move> replies = FillLegalList();
    bool mates = replies.empty() && InCheckNow();
    if (!mates && !replies.empty() && moves > 1) {
      mates = true;
      for (Move r : replies) {
        PlayMove(side ^ 1, &r);
        const bool still = ForcesMate(moves - 1);
        RetractMove(side, &r);
        if (!still) {
          mates = false;
          break;
        }
      }
    }
    RetractMove(side ^ 1, &m);
    if (mates) return true;
  }
  return false;
}

// After the engine's move: whatever the opponent replies, mate follows
// within `moves` moves.
bool MateStillForced(int moves) {
  const int side = Board.sideToMove;
  std::vector<Move> replies = FillLegalList();
  if (replies.empty()) return InCheckNow();
  for (Move r : replies) {
    PlayMove(side, &r);
    const bool mates = ForcesMate(moves);
    RetractMove(side ^ 1, &r);
    if (!mates) return false;
  }
  return true;
}

bool Contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// Composed mates with two rooks and with king and rook; the proof search
// confirms each one's length and that nothing shorter exists.
TEST_F(IterateTest, FindsForcedMates) {
  struct Case {
    const char* fen;
    int moves;
    const char* shown;
  };
  const Case cases[] = {
      {"k7/8/2K5/8/8/8/8/7R w - -", 2, "Mat02"},
      {"7k/8/8/8/8/8/R7/1R4K1 w - -", 2, "Mat02"},
      {"3k4/8/8/8/8/8/8/RR4K1 w - -", 3, "Mat03"},
      {"rr4k1/8/8/8/8/8/8/3K4 b - -", 3, "Mat03"},
  };
  for (const Case& c : cases) {
    SetPosition(c.fen);
    ASSERT_TRUE(ForcesMate(c.moves)) << c.fen;
    ASSERT_FALSE(ForcesMate(c.moves - 1)) << c.fen;
    const std::string out = SearchToDepth(2 * c.moves + 1, true);
    EXPECT_TRUE(Contains(out, c.shown)) << c.fen << "\n" << out;
    EXPECT_TRUE(MateStillForced(c.moves - 1)) << c.fen << " after " << GameHistory[HistoryTop].san;
  }
}

TEST_F(IterateTest, MateInTwoInEngineModeShowsTheCount) {
  ClearTransTables();
  SetPosition("k7/8/2K5/8/8/8/8/7R w - -");
  DepthLimit = 5;
  ModeFlags.store(HashOn | NullMoveOn | ShowThinking | EngineMode);
  const std::string out = Printed(Iterate);
  // Mate in two moves for the side to move: 100000 + 2, as the protocol
  // writes mate scores.
  EXPECT_TRUE(Contains(out, "\n3 100002 ")) << out;
  EXPECT_TRUE(Contains(out, "move ")) << out;
  EXPECT_FALSE(Contains(out, "My move is")) << out;
  EXPECT_FALSE(Contains(out, "Nodes=")) << out;
}

// When a mate score ends the iterations: at the prompt as soon as the depth
// reaches past the mate, as always; under an engine protocol a mate for the
// engine only once the depth reaches its mating move (2N - 1 plies for a
// mate in N), a mate against it never, and nothing under a search that runs
// until it is stopped.
TEST_F(IterateTest, MateScoresEndTheSearchOnlyWhenTheProtocolAllows) {
  struct Case {
    const char* what;
    std::uint32_t mode;
    bool untilStopped;
    int score, depth;
    bool ends;
  };
  // Mated at ply p scores p - 32769: a mate in 3 mates on ply 6 of the root's
  // count (the root is ply 1), a mate in 3 against the root side on ply 7.
  const int mateIn3 = 32769 - 6, matedIn3 = -(32769 - 7);
  const Case cases[] = {
      {"prompt, mate in 3 at depth 5", 0, false, mateIn3, 5, true},
      {"prompt, mate in 3 at depth 4", 0, false, mateIn3, 4, false},
      {"prompt, mated in 3 at depth 6", 0, false, matedIn3, 6, true},
      {"protocol, mate in 3 at depth 4", EngineMode, false, mateIn3, 4, false},
      {"protocol, mate in 3 at depth 5", EngineMode, false, mateIn3, 5, true},
      {"protocol, mate in 1 at depth 1", EngineMode, false, 32767, 1, true},
      {"protocol, mated in 3 at depth 40", EngineMode, false, matedIn3, 40, false},
      {"protocol, no mate", EngineMode, false, 250, 40, false},
      {"protocol analysis, mate in 3 at depth 9", EngineMode, true, mateIn3, 9, false},
      {"protocol pondering, mate in 1 at depth 3", EngineMode | PonderActive, false, 32767, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModeFlags.store(HashOn | NullMoveOn | c.mode);
    SearchLimits.untilStopped = c.untilStopped;
    RootScore = c.score;
    MainSearch.iterDepth = c.depth;
    EXPECT_EQ(MateEndsSearch(), c.ends);
    EXPECT_EQ(IterationsEndHere(20), c.ends);
  }
  SearchLimits = SearchLimitSet{};
}

// The engine mates: it says who won, and the game is over. Asked to go on
// with go, it takes the mated side and reports the loss.
TEST_F(IterateTest, MateEndsTheGameAndGoReportsTheLoss) {
  struct Case {
    const char* fen;
    const char* win;
    const char* loss;
  };
  const Case cases[] = {
      {"k7/8/1K6/8/8/8/8/7R w - -", "1-0 {computer wins as white}", "1-0 {computer loses as black}"},
      {"7r/8/8/8/8/1k6/8/K7 b - -", "0-1 {computer wins as black}", "0-1 {computer loses as white}"},
  };
  for (const Case& c : cases) {
    SetPosition(c.fen);
    const std::string out = SearchToDepth(3);
    EXPECT_TRUE(Contains(out, std::string(c.win) + "\n")) << out;
    EXPECT_TRUE(IsSet(GameOver));
    GoCommand();
    EXPECT_FALSE(IsSet(GameOver));
    const std::string after = Printed(Iterate);
    EXPECT_EQ(after, std::string(c.loss) + "\n");
    EXPECT_TRUE(IsSet(GameOver | TimeUp));
    EXPECT_EQ(ComputerColour, Board.sideToMove);
  }
}

TEST_F(IterateTest, NoMoveAtTheRoot) {
  SetPosition("k7/2Q5/1K6/8/8/8/8/8 b - -");
  EXPECT_EQ(SearchToDepth(3), "1/2-1/2 {stalemate}\n");
  EXPECT_TRUE(IsSet(GameOver));
  // A game already over says nothing more.
  EXPECT_EQ(Printed(Iterate), "");
}

TEST_F(IterateTest, FiftyMovesWithoutCaptureOrPawnMove) {
  SetPosition("4k3/8/8/8/8/8/8/R3K3 w - -");
  const char* shuffle[4] = {"a1a2", "e8e7", "a2a1", "e7e8"};
  for (int i = 0; i < 101; ++i) {
    Move m = MakeMove(Sq(shuffle[i % 4]), Sq(shuffle[i % 4] + 2));
    PlayMove(Board.sideToMove, &m);
  }
  const std::string out = SearchToDepth(2);
  EXPECT_TRUE(Contains(out, "1/2-1/2 {Draw by 50 move rule}\n")) << out;
  EXPECT_TRUE(IsSet(GameOver));
}

// One legal move is played without a search.
TEST_F(IterateTest, SingleLegalMovePlayedAtOnce) {
  SetPosition("4k3/8/8/8/8/8/6P1/r6K w - -");
  const std::string out = SearchToDepth(6, true);
  EXPECT_EQ(MainSearch.stats.SearchNodes, 0);
  EXPECT_EQ(MainSearch.iterDepth, 0);
  EXPECT_STREQ(MoveToCoord(GameHistory[HistoryTop].move), "h1h2");
  EXPECT_FALSE(Contains(out, "\r")) << out;  // no thinking line
}

// Where every move promotes, captures a new queen or recaptures, the
// extensions would hold the depth up along every line: a fixed-depth search
// must still end at its depth: without a bound one ply took 167 million nodes.
TEST_F(IterateTest, ExtensionsCannotKeepAFixedDepthSearchGoing) {
  struct Case {
    int depth;
    long nodes;  // generous bounds, a few times what the searches take
  };
  const Case cases[] = {{1, 20000}, {2, 2000000}, {3, 8000000}};
  for (const char* fen : {"8/PPPPPPPP/8/8/8/8/pppppppp/K6k w - -", "8/PPPPPPPP/8/8/8/8/pppppppp/K6k b - -"}) {
    for (const Case& c : cases) {
      SetPosition(fen);
      ClearTransTables();
      SearchToDepth(c.depth);
      const long nodes = MainSearch.stats.SearchNodes + MainSearch.stats.QuiesceNodes;
      EXPECT_LT(nodes, c.nodes) << fen << " depth " << c.depth;
      EXPECT_EQ(HistoryTop, 0) << fen;
    }
  }
  SetStartPosition();
}

// The engine never plays a move that the game's history has no room for.
TEST_F(IterateTest, FullGameHistoryStopsTheEngine) {
  SetStartPosition();
  HistoryTop = MaxGamePlies - 1;
  LastIrreversible = HistoryTop;
  const std::string out = SearchToDepth(2);
  EXPECT_EQ(HistoryTop, MaxGamePlies - 1);
  EXPECT_TRUE(IsSet(GameOver));
  EXPECT_TRUE(Contains(out, "Game too long")) << out;
  SetStartPosition();
}

// Fixed-depth games of the engine against itself from random openings:
// every move legal, each game ends or reaches its length.
TEST_F(IterateTest, SelfPlayGamesStayLegal) {
  std::mt19937 random(777);
  for (int game = 0; game < 4; ++game) {
    PlayRandomMoves(random, 2 + game * 3);
    ClearTransTables();
    for (int ply = 0; ply < 160 && !IsSet(GameOver); ++ply) {
      std::vector<Move> legal = FillLegalList();
      const int before = HistoryTop;
      SearchToDepth(2 + ply % 2);
      if (legal.empty()) break;
      ASSERT_EQ(HistoryTop, before + 1);
      ASSERT_TRUE(std::any_of(legal.begin(), legal.end(),
                              [](Move m) { return SameMove(m, GameHistory[HistoryTop].move); }))
          << MoveToCoord(GameHistory[HistoryTop].move);
      ASSERT_TRUE(PositionIsValid());
    }
  }
}

}  // namespace
