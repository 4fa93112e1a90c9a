// The playing levels: the table's settings between its rows, the choice
// among the candidates, the mate guards, and searches at a level against
// the same searches at full strength.
#include <gtest/gtest.h>

#include <string>

#include "board/mate_in_one.h"
#include "eval/pawn_hash.h"
#include "search/modern_search.h"
#include "search/search_limits.h"
#include "search/strength.h"
#include "search_fixture.h"

namespace {

TEST(StrengthSettings, RowsExactlyAndMonotoneInBetween) {
  for (const StrengthRow& row : StrengthTable) {
    const StrengthRow got = StrengthSettings(row.elo);
    EXPECT_EQ(got.nodes, row.nodes) << row.elo;
    EXPECT_EQ(got.width, row.width) << row.elo;
    EXPECT_EQ(got.temperature, row.temperature) << row.elo;
  }
  StrengthRow last = StrengthSettings(StrengthFloor);
  for (int elo = StrengthFloor + 10; elo < StrengthTop(); elo += 10) {
    const StrengthRow row = StrengthSettings(elo);
    EXPECT_GE(row.nodes, last.nodes) << elo;
    EXPECT_GT(row.nodes, 0) << elo;
    EXPECT_LE(row.temperature, last.temperature) << elo;
    EXPECT_LE(row.width, last.width) << elo;
    last = row;
  }
}

TEST(StrengthSettings, RangeIsFloorToTop) {
  const int saved = StrengthElo;
  EXPECT_FALSE(SetStrength(StrengthFloor - 1));
  EXPECT_FALSE(SetStrength(StrengthTop() + 1));
  EXPECT_EQ(StrengthElo, saved);
  EXPECT_TRUE(SetStrength(StrengthFloor));
  EXPECT_EQ(StrengthElo, StrengthFloor);
  EXPECT_TRUE(SetStrength(0));
  EXPECT_EQ(StrengthElo, 0);
}

// A draw of u picks candidate i with the share of its weight; a uniform
// grid of draws shows the distribution without any randomness.
std::vector<double> Shares(const LevelCandidate* c, int n, const StrengthRow& row) {
  std::vector<double> share(n, 0.0);
  const int draws = 100000;
  for (int k = 0; k < draws; ++k) share[ChooseCandidate(c, n, row, (k + 0.5) / draws)] += 1.0 / draws;
  return share;
}

TEST(ChooseCandidate, WeightsFallByTemperatureAndStopAtMaxLoss) {
  const LevelCandidate c[] = {{1, 50}, {2, 50}, {3, 0}, {4, -50}, {5, -400}};
  const StrengthRow row{1400, 1000, 5, 50, 200};
  const std::vector<double> share = Shares(c, 5, row);
  const double e = std::exp(1.0);
  const double total = 2 + 1 / e + 1 / (e * e);
  EXPECT_NEAR(share[0], 1 / total, 1e-3);
  EXPECT_NEAR(share[1], 1 / total, 1e-3);
  EXPECT_NEAR(share[2], 1 / e / total, 1e-3);
  EXPECT_NEAR(share[3], 1 / (e * e) / total, 1e-3);
  EXPECT_EQ(share[4], 0.0);  // 450 below the best: never played
}

TEST(ChooseCandidate, TemperatureZeroOrOneCandidatePlaysTheBest) {
  const LevelCandidate c[] = {{1, 10}, {2, 9}};
  const StrengthRow cold{2500, 0, 2, 0, 0};
  for (double u : {0.0, 0.5, 0.999}) {
    EXPECT_EQ(ChooseCandidate(c, 2, cold, u), 0);
    EXPECT_EQ(ChooseCandidate(c, 1, StrengthRow{800, 100, 6, 140, 450}, u), 0);
  }
}

// White's knight may take the exchange on e6, but it alone holds g2, where
// queen and bishop then mate; h3, say, is safe.
const char* const KnightBait = "6qk/1b3p1p/4r3/8/5N2/8/5PPP/R6K w - -";
const char* const BackRankMate = "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - -";

TEST(MateInOne, FoundAndGuardedAgainst) {
  EnsureSearchReady();
  PlyList[1] = MoveStore;
  ASSERT_EQ(SetPosition(BackRankMate), 0);
  FillLegalList();  // the lists of the guards start above this one
  EXPECT_STREQ(MoveToCoord(MateInOne(2)), "a1a8");
  ASSERT_EQ(SetPosition(KnightBait), 0);
  const std::vector<Move> moves = FillLegalList();
  EXPECT_EQ(MateInOne(2), 0);
  Move take = 0, luft = 0;
  for (Move m : moves) {
    if (std::string(MoveToCoord(m)) == "f4e6") take = m;
    if (std::string(MoveToCoord(m)) == "h2h3") luft = m;
  }
  ASSERT_NE(take, 0);
  EXPECT_TRUE(AllowsMateInOne(take, 2));
  EXPECT_FALSE(AllowsMateInOne(luft, 2));
}

// One search of the current position at the level, its move reported and
// not played; no clock, so no thinking time is waited out.
Move LevelMove(int elo, std::uint64_t seed) {
  SeedStrength(seed);
  SetStrength(elo);
  ClearTransTables();
  ClearPawnTables();
  ClearModernState(MainSearch);
  ModeFlags.store(HashOn | NullMoveOn);
  OutOfBookCount = 100;
  MoveBudget = 1e9f;
  DepthLimit = 0;
  SearchLimits = SearchLimitSet{};
  SearchLimits.reportOnly = true;
  Printed(Iterate);
  SearchLimits = SearchLimitSet{};
  SetStrength(0);
  MoveBudget = 5.0f;
  OutOfBookCount = 0;
  return RootMove;
}

TEST(LevelSearch, SeesMateInOneAtEveryLevel) {
  EnsureSearchReady();
  for (int elo = StrengthFloor; elo < StrengthTop(); elo += 150) {
    ASSERT_EQ(SetPosition(BackRankMate), 0);
    EXPECT_STREQ(MoveToCoord(LevelMove(elo, elo)), "a1a8") << elo;
  }
}

TEST(LevelSearch, AboveTheGuardNeverLeavesMateInOne) {
  EnsureSearchReady();
  for (int elo : {MateGuardElo + 10, 1500, 2000}) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
      ASSERT_EQ(SetPosition(KnightBait), 0);
      const Move m = LevelMove(elo, seed);
      EXPECT_FALSE(AllowsMateInOne(m, 2)) << elo << " seed " << seed << " played " << MoveToCoord(m);
    }
  }
}

TEST(LevelSearch, SameSeedSameMoves) {
  EnsureSearchReady();
  for (int elo : {StrengthFloor, 1400}) {
    std::string first, second;
    for (std::string* line : {&first, &second}) {
      SetStartPosition();
      for (int ply = 0; ply < 6; ++ply) {
        Move m = LevelMove(elo, 7 + ply);
        *line += std::string(MoveToCoord(m)) + " ";
        PlayMove(Board.sideToMove, &m);
      }
    }
    EXPECT_EQ(first, second) << elo;
  }
}

// A short game of two low levels: every move they choose is legal.
TEST(LevelSearch, PlaysLegalMovesInAShortGame) {
  EnsureSearchReady();
  SetStartPosition();
  for (int ply = 0; ply < 40; ++ply) {
    if (FillLegalList().empty()) break;
    Move m = LevelMove(ply % 2 ? 1100 : StrengthFloor, 100 + ply);
    ASSERT_TRUE(IsLegalMove(m)) << "ply " << ply;
    PlayMove(Board.sideToMove, &m);
  }
}

// A search at full strength after one at a level visits exactly the tree
// it visits when no level was ever set.
TEST(LevelSearch, FullStrengthAfterALevelIsUnchanged) {
  EnsureSearchReady();
  const char* fen = "r1b2rk1/2q1bppp/p2p1n2/npp1p3/3PP3/2P2N1P/PPB2PP1/RNBQR1K1 w - -";
  auto search = [fen] {
    EXPECT_EQ(SetPosition(fen), 0);
    ClearTransTables();
    ClearPawnTables();
    ModeFlags.store(HashOn | NullMoveOn);
    OutOfBookCount = 100;
    MoveBudget = 1e9f;
    DepthLimit = 5;
    Printed(Iterate);
    DepthLimit = 0;
    MoveBudget = 5.0f;
    OutOfBookCount = 0;
    return std::to_string(MainSearch.stats.SearchNodes) + " " + std::to_string(MainSearch.stats.QuiesceNodes) + " " +
           std::to_string(MovesGenerated) + " " + std::to_string(RootScore) + " " + MoveToCoord(RootMove);
  };
  const std::string before = search();
  ASSERT_EQ(SetPosition(fen), 0);
  LevelMove(1400, 3);
  EXPECT_EQ(search(), before);
}

}  // namespace
