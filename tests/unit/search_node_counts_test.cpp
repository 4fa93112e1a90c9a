// The search's trees, pinned: fixed-depth searches of a few positions with
// a fixed table size visit exactly the recorded numbers of nodes and return
// the recorded scores and moves. Any change that alters what the engine
// plays, however slightly, shows up here; a change meant only to make the
// engine faster must leave every figure as it is.
#include <gtest/gtest.h>

#include "eval/pawn_hash.h"
#include "search/iterate.h"
#include "search/search_style.h"
#include "search/search_thread.h"
#include "search_fixture.h"
#include "tools/bench.h"
#include "tools/bench_positions.h"

namespace {

// Middlegames with castled kings, opposite-side castling and a queen raid,
// a rook ending that the search takes deeper, and a heavy-piece middlegame
// full of checks, where the check extensions and their depth cap shape the
// tree.
const char* const Positions[] = {
    "r1b2rk1/2q1bppp/p2p1n2/npp1p3/3PP3/2P2N1P/PPB2PP1/RNBQR1K1 w - -",
    "r2q1rk1/3nbppp/p2pbn2/1p2p3/4P1P1/1NN1BP2/PPPQ3P/2KR1B1R w - -",
    "r1b1k1r1/ppq1np1Q/2n1p3/3pP3/3p4/P1P5/2P1NPPP/R1B1KB1R w KQq -",
    "8/5pk1/6p1/3R3p/r6P/6P1/5PK1/8 b - -",
    "3r2k1/p4ppp/1p6/2q5/2P5/1P3Q2/P4PPP/3R2K1 b - -",
};

struct Recorded {
  int position, depth;
  long mainNodes, quiesceNodes;
  int score;
  const char* move;
};

// A search to depth d repeats the iterations of the search to depth d - 1
// and adds one, so these totals pin every iteration.
const Recorded Searches[] = {
    {0, 1, 35, 41, 72, "c1g5"},
    {0, 2, 517, 178, 82, "d4e5"},
    {0, 3, 6103, 1260, 49, "c1d2"},
    {0, 4, 58030, 4622, 54, "c1g5"},
    {0, 5, 203484, 14356, 40, "c1g5"},
    {0, 6, 525441, 37586, 36, "c1g5"},
    {0, 7, 1508925, 122213, 41, "c1g5"},
    {1, 1, 41, 13, 30, "f1e2"},
    {1, 2, 294, 96, 2, "f1e2"},
    {1, 3, 1795, 556, -4, "f1e2"},
    {1, 4, 25493, 1840, 29, "g4g5"},
    {1, 5, 36713, 4540, 29, "g4g5"},
    {1, 6, 156349, 14205, 9, "g4g5"},
    {1, 7, 340112, 34427, 14, "g4g5"},
    {2, 1, 40, 33, 204, "c3d4"},
    {2, 2, 357, 84, 166, "c3d4"},
    {2, 3, 2061, 225, 215, "c3d4"},
    {2, 4, 46672, 2349, 28, "f2f4"},
    {2, 5, 111293, 8568, 40, "f2f4"},
    {2, 6, 366601, 34162, 13, "c1f4"},
    {2, 7, 1064171, 102204, 41, "f2f4"},
    {3, 1, 23, 1, 63, "g7f6"},
    {3, 2, 196, 16, -14, "g7f6"},
    {3, 3, 652, 40, -6, "g7f6"},
    {3, 4, 1544, 122, 0, "g7f6"},
    {3, 5, 6445, 418, 0, "g7f6"},
    {3, 6, 14015, 996, 1, "g7f6"},
    {3, 7, 30063, 1845, 2, "g7f6"},
    {3, 8, 53939, 3171, 0, "g7f6"},
    {3, 9, 159969, 8121, 0, "g7f6"},
    {3, 10, 337841, 17151, 0, "g7f6"},
    {4, 1, 415, 27, -101, "d8d4"},
    {4, 2, 1717, 148, -74, "d8d1"},
    {4, 3, 7892, 817, -108, "d8e8"},
    {4, 4, 28490, 2653, -88, "d8d1"},
    {4, 5, 85337, 6849, -113, "d8d1"},
    {4, 6, 338193, 25712, -113, "d8d1"},
};

TEST(SearchNodeCounts, FixedDepthSearchesVisitTheRecordedTrees) {
  EnsureSearchReady();
  ASSERT_EQ(HashSize, 1u << 15) << "the counts were recorded with a table of 2^15 slots";
  for (const Recorded& r : Searches) {
    ASSERT_EQ(SetPosition(Positions[r.position]), 0);
    ClearTransTables();
    ClearPawnTables();
    ModeFlags.store(HashOn | NullMoveOn);
    OutOfBookCount = 100;  // no book lookup
    MoveBudget = 1e9f;     // no clock: the depth alone ends the search
    DepthLimit = r.depth;
    Printed(Iterate);
    const std::string move = MoveToCoord(RootMove);
    EXPECT_EQ(MainSearch.stats.SearchNodes, r.mainNodes) << "position " << r.position << " depth " << r.depth;
    EXPECT_EQ(MainSearch.stats.QuiesceNodes, r.quiesceNodes) << "position " << r.position << " depth " << r.depth;
    EXPECT_EQ(RootScore, r.score) << "position " << r.position << " depth " << r.depth;
    EXPECT_EQ(move, r.move) << "position " << r.position << " depth " << r.depth;
  }
  DepthLimit = 0;
  MoveBudget = 5.0f;
  OutOfBookCount = 0;
}

// The fingerprint of the classic search and the evaluation: the node count
// of the bench at its default depth, as commit messages quote it. It holds
// in every build and on every machine; only a change of what the classic
// style plays (or of the bench's positions) may change it, together with
// this figure.
constexpr long ClassicBenchNodes = 22978585;

TEST(SearchNodeCounts, TheClassicBenchVisitsTheRecordedNodes) {
  EnsureSearchReady();
  const SearchStyle style = ActiveStyle;
  ActiveStyle = SearchStyle::Classic;
  BenchTotals totals;
  const std::string out = Printed([&] { totals = RunBench(DefaultBenchDepth()); });
  ActiveStyle = style;
  EXPECT_EQ(totals.positions, BenchPositionCount);
  EXPECT_EQ(totals.nodes, ClassicBenchNodes);
  const std::string total = std::to_string(ClassicBenchNodes) + " nodes ";
  EXPECT_NE(out.find(total), std::string::npos) << out;
}

}  // namespace
