// Pawn structure: the cached structure terms, the sets they leave for the
// king and piece terms, and the pawn hash.
#include <gtest/gtest.h>

#include "eval_fixture.h"

namespace {

struct PawnCase {
  const char* name;
  const char* fen;
  int whiteScore;  // ScorePawns(White)
  SquareSet passed;
  SquareSet weak;
};

// All at phase 8, so the doubled and backward penalty is -16 and a passed
// pawn gets 8/12 of its table value. A black knight keeps the unstoppable-
// pawn bonus out where White's pawns are passed.
const PawnCase PawnCases[] = {
    // 5 - 2 + 0 placement, c4 passed (+80), one doubled penalty for three
    // pawns (-16), three isolated pawns on a file Black has no pawn on (-78).
    {"three pawns on one file", "n6k/8/8/8/2P5/2P5/2P5/7K w - -", -11, SetOf({"c4"}), SetOf({"c2", "c3", "c4"})},
    // -7 placement, c3 and d2 passed (+32 each), one doubled penalty.
    {"two pawns on one file", "n6k/8/8/8/8/2P5/2PP4/7K w - -", 41, SetOf({"c3", "d2"}), 0},
    // An isolated d-pawn on a file Black has no pawn on costs 28 ...
    {"isolated, half-open file", "4k3/8/4p3/8/8/3P4/8/4K3 w - -", 6 - 28, 0, SetOf({"d3"})},
    // ... and 14 when a black pawn stands on the file.
    {"isolated, closed file", "4k3/8/3p4/8/8/3P4/8/4K3 w - -", 6 - 14, 0, SetOf({"d3"})},
    // d3 cannot advance: d4 is held by e5 and no own pawn can cover it.
    {"backward pawn", "4k3/8/8/4p3/2P5/3P4/8/4K3 w - -", 6 + 80 - 16, SetOf({"c4"}), SetOf({"d3"})},
    // Only the front pawn of two on a file can be passed.
    {"passed pawn behind an own pawn", "n3k3/8/8/4P3/4P3/8/8/4K3 w - -", 25 + 16 + 96 - 16 - 2 * 28, SetOf({"e5"}),
     SetOf({"e4", "e5"})},
};

TEST(ScorePawns, StructureTerms) {
  for (const PawnCase& c : PawnCases) {
    SetSearchRoot(c.fen);
    Phase = PhaseOfMaterial();
    ASSERT_EQ(Phase, 8) << c.name;
    EXPECT_EQ(ScorePawns(White), c.whiteScore) << c.name;
    EXPECT_EQ(PassedPawns[White], c.passed) << c.name;
    EXPECT_EQ(WeakPawns[White], c.weak) << c.name;
  }
}

TEST(ScorePawns, NoPawnsEmptiesTheSetsWithoutAProbe) {
  SetSearchRoot("4k3/8/8/4P3/8/8/8/4K3 w - -");
  Phase = PhaseOfMaterial();
  PassedPawns[Black] = WeakPawns[Black] = ~SquareSet{0};
  PawnHashProbes = PawnHashHits = 0;
  EXPECT_EQ(ScorePawns(Black), 0);
  EXPECT_EQ(PassedPawns[Black], 0u);
  EXPECT_EQ(WeakPawns[Black], 0u);
  EXPECT_EQ(PawnHashProbes, 0);
}

TEST(PawnHash, HitsOnlyForTheSamePawnsAndPhase) {
  SetSearchRoot("4k3/8/8/4p3/2P5/3P4/8/4K3 w - -");
  Phase = PhaseOfMaterial();
  PawnHashProbes = PawnHashHits = 0;
  const int computed = ScorePawns(White);
  EXPECT_EQ(ScorePawns(White), computed);  // from the table now
  EXPECT_EQ(PawnHashProbes, 2);
  EXPECT_EQ(PawnHashHits, 1);

  // The passed and backward terms depend on the phase: another phase misses.
  Phase = 7;
  const int otherPhase = ScorePawns(White);
  EXPECT_EQ(PawnHashProbes, 3);
  EXPECT_EQ(PawnHashHits, 1);
  EXPECT_NE(otherPhase, computed);
  EXPECT_EQ(PassedPawns[White], SetOf({"c4"}));  // the sets are recomputed too
  EXPECT_EQ(WeakPawns[White], SetOf({"d3"}));

  // Each colour has its own table: Black's first probe misses.
  ScorePawns(Black);
  EXPECT_EQ(PawnHashProbes, 4);
  EXPECT_EQ(PawnHashHits, 1);
}

TEST(ScorePawns, UnstoppablePawnOnlyAgainstABareKing) {
  // b5 runs: the black king on h6 can neither stand in its square nor step
  // into it. Twice the passed-pawn value of the fifth rank counts on top.
  SetSearchRoot("8/8/7k/1P6/8/8/8/7K w - -");
  Phase = PhaseOfMaterial();
  const int bare = ScorePawns(White);
  SetSearchRoot("n7/8/7k/1P6/8/8/8/7K w - -");
  Phase = PhaseOfMaterial();
  ASSERT_EQ(Phase, 8);
  EXPECT_EQ(bare - ScorePawns(White), 2 * 144);
}

}  // namespace
