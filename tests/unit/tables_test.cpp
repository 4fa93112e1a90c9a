/*
 * Checks the precomputed board tables in two ways: against sets worked out by hand, and against a
 * second, simpler route to the same answer, such as processor instructions or a walk along rays.
 * Most tables depend on the square alone. The slider lookups also read the occupancy views in the
 * global Board, so their tests must fill Board before calling them.
 */
#include <gtest/gtest.h>

#include <random>

#include "board/attacks.h"
#include "board/bits.h"
#include "board_fixture.h"

namespace {

class Tables : public ::testing::Test {
 protected:
  void SetUp() override { EnsureBoardReady(); }
};

// Zeros are counted from bit 15 down, so 1 gives 15 and 0x00ff gives 8. The entry for 0 is 0, the
// same as for 0x8000, so a caller has to test for an empty quarter separately.
TEST_F(Tables, SixteenBitLookups) {
  EXPECT_EQ(LeadingZeros16[1], 15);
  EXPECT_EQ(LeadingZeros16[0x8000], 0);
  EXPECT_EQ(LeadingZeros16[0xffff], 0);
  EXPECT_EQ(LeadingZeros16[0x00ff], 8);
  EXPECT_EQ(LeadingZeros16[0], 0);
  EXPECT_EQ(BitsIn16[0xffff], 16);
  EXPECT_EQ(BitsIn16[0], 0);
  EXPECT_EQ(BitsIn16[0xa5a5], 8);
}

// The quarter-table method and the processor instructions must agree on
// every kind of set, including the empty one.
TEST_F(Tables, QuarterLookupsAgreeWithInstructions) {
  // The fixed seed makes every run try the same sets, so a failure can be repeated.
  std::mt19937_64 random(7);
  EXPECT_EQ(FirstSquareByQuarters(0), FirstSquare(0));
  for (int i = 0; i < 20000; ++i) {
    SquareSet b = random();
    b &= random() | random();  // also sparse sets
    // The shift stays below 64, as the language requires, and empties one end of the set. At i =
    // 48 only 16 bits can remain set, so three of the four quarters are empty.
    if (i % 3 == 0) b >>= (i % 64);
    EXPECT_EQ(FirstSquareByQuarters(b), FirstSquare(b)) << std::hex << b;
    EXPECT_EQ(CountSquaresByQuarters(b), CountSquares(b)) << std::hex << b;
  }
  for (int s = 0; s < 64; ++s) {
    EXPECT_EQ(FirstSquareByQuarters(SquareBit[s]), s);
    EXPECT_EQ(LastSquare(SquareBit[s] | SquareBit[0]), s);
  }
}

// A path leaves out its start and includes its end, so a path to a blocker contains the blocker.
// Squares that share no line, or are the same, give an empty path and direction -1.
TEST_F(Tables, LinesAndDirections) {
  EXPECT_EQ(PathTo[Sq("a1")][Sq("h8")],
            SetOf({"b2", "c3", "d4", "e5", "f6", "g7", "h8"}));
  EXPECT_EQ(PathTo[Sq("a1")][Sq("b3")], 0u);
  EXPECT_EQ(PathTo[Sq("e4")][Sq("e4")], 0u);
  EXPECT_EQ(PathTo[Sq("h8")][Sq("h5")], SetOf({"h7", "h6", "h5"}));
  EXPECT_EQ(DirectionOf[Sq("e1")][Sq("e8")], North);
  EXPECT_EQ(DirectionOf[Sq("e4")][Sq("b1")], SouthWest);
  EXPECT_EQ(DirectionOf[Sq("a1")][Sq("b3")], -1);
  EXPECT_EQ(DirectionOf[Sq("e4")][Sq("e4")], -1);
  EXPECT_EQ(DirectionRay[Sq("c3")][NorthWest], SetOf({"b4", "a5"}));
  EXPECT_EQ(DirectionRay[Sq("h4")][East], 0u);
}

TEST_F(Tables, StepTargets) {
  // For pawns the table holds the capture squares, not the advances, and Black needs a pattern of
  // its own because its pawns go the other way.
  EXPECT_EQ(StepTargets[Pawn][Sq("e2")], SetOf({"d3", "f3"}));
  EXPECT_EQ(StepTargets[BlackPawnPattern][Sq("e7")], SetOf({"d6", "f6"}));
  EXPECT_EQ(StepTargets[Pawn][Sq("a2")], SetOf({"b3"}));
  EXPECT_EQ(StepTargets[Knight][Sq("a1")], SetOf({"b3", "c2"}));
  EXPECT_EQ(StepTargets[King][Sq("h8")], SetOf({"g8", "g7", "h7"}));
  // On an empty board a queen on d4 reaches 14 squares as a rook and 7 + 6 = 13 as a bishop.
  EXPECT_EQ(CountSquares(StepTargets[Queen][Sq("d4")]), 27);
  EXPECT_EQ(CountSquares(StepTargets[Rook][Sq("a1")]), 14);
  EXPECT_EQ(StepTargets[Empty][Sq("d4")], 0u);
}

TEST_F(Tables, PawnZones) {
  EXPECT_EQ(PassedPawnZone[White][Sq("e4")],
            SetOf({"d5", "d6", "d7", "d8", "e5", "e6", "e7", "e8", "f5", "f6", "f7", "f8"}));
  EXPECT_EQ(PassedPawnZone[White][Sq("a7")], SetOf({"a8", "b8"}));
  EXPECT_EQ(PassedPawnZone[Black][Sq("h3")], SetOf({"g2", "g1", "h2", "h1"}));
  // The zone reaches as many files to either side as the pawn has ranks to go, from its own rank
  // onwards. A pawn on its starting square is treated as one step further on, since it may advance
  // two: e2 equals e3, with five ranks to go, enough to cover every file.
  EXPECT_EQ(PawnRaceZone[White][Sq("e2")], PawnRaceZone[White][Sq("e3")]);
  EXPECT_EQ(PawnRaceZone[White][Sq("e3")], ~(RankMask[0] | RankMask[1]));
  EXPECT_EQ(PawnRaceZone[White][Sq("a7")], SetOf({"a7", "a8", "b7", "b8"}));
  EXPECT_EQ(PawnRaceZone[Black][Sq("a2")], SetOf({"a1", "a2", "b1", "b2"}));
  EXPECT_EQ(PawnRaceZone[Black][Sq("h7")], PawnRaceZone[Black][Sq("h6")]);
  // A pawn on the fifth rank: three ranks to go, so three files either side.
  EXPECT_EQ(PawnRaceZone[White][Sq("d5")] & RankMask[4], SetOf({"a5", "b5", "c5", "d5", "e5", "f5", "g5"}));
  EXPECT_EQ(NeighbourFiles[0], FileMask[1]);
  EXPECT_EQ(NeighbourFiles[4], FileMask[3] | FileMask[5]);
}

TEST_F(Tables, Distances) {
  EXPECT_EQ(WithinDistance[Sq("a1")][1], SetOf({"a1", "a2", "b1", "b2"}));
  EXPECT_EQ(WithinDistance[Sq("e4")][0], SetOf({"e4"}));
  EXPECT_EQ(WithinDistance[Sq("a1")][7], ~SquareSet{0});
  EXPECT_EQ(KingDistance[Sq("a1")][Sq("h8")], 7);
  // King distance is the larger of the file and rank differences: e4 to f6 is max(1, 2) = 2.
  // Manhattan distance adds them, so corner to corner is 7 + 7 = 14.
  EXPECT_EQ(KingDistance[Sq("e4")][Sq("f6")], 2);
  EXPECT_EQ(ManhattanDistance[Sq("a1")][Sq("h8")], 14);
}

TEST_F(Tables, RotatedViewLayout) {
  EXPECT_EQ(DiagViewIndex[Sq("a1")], 28);
  EXPECT_EQ(DiagViewIndex[Sq("b2")], 29);
  EXPECT_EQ(DiagViewIndex[Sq("h8")], 35);
  EXPECT_EQ(DiagViewIndex[Sq("h1")], 0);
  EXPECT_EQ(DiagViewIndex[Sq("g1")], 1);
  EXPECT_EQ(DiagViewIndex[Sq("h2")], 2);
  EXPECT_EQ(DiagViewIndex[Sq("a8")], 63);
  EXPECT_EQ(AntiViewIndex[Sq("a1")], 0);
  EXPECT_EQ(AntiViewIndex[Sq("a2")], 1);
  EXPECT_EQ(AntiViewIndex[Sq("b1")], 2);
  EXPECT_EQ(AntiViewIndex[Sq("a8")], 28);
  EXPECT_EQ(AntiViewIndex[Sq("h1")], 35);
  EXPECT_EQ(AntiViewIndex[Sq("h8")], 63);
  EXPECT_EQ(FileViewIndex[Sq("h1")], 0);
  EXPECT_EQ(FileViewIndex[Sq("a8")], 63);
  // A shift brings the square's diagonal down to bit 0, with view index 0 as the top bit, so it is
  // 63 less the diagonal's last index. The one through a1 ends at h8, index 35, giving 63 - 35 =
  // 28. The length mask then cuts off the other diagonals: c1 to h6 is six squares, hence 0x3f.
  EXPECT_EQ(DiagShift[Sq("a1")], 28);
  EXPECT_EQ(DiagShift[Sq("b1")], 36);
  EXPECT_EQ(DiagShift[Sq("a2")], 21);
  EXPECT_EQ(AntiShift[Sq("a1")], 63);
  EXPECT_EQ(AntiLengthMask[Sq("a1")], 1);
  EXPECT_EQ(AntiShift[Sq("h1")], 28);
  EXPECT_EQ(DiagLengthMask[Sq("c1")], 0x3f);
  // Each view is a permutation of the squares.
  SquareSet files = 0, diagonals = 0, antis = 0;
  for (int s = 0; s < 64; ++s) {
    files |= FileViewBit[s];
    diagonals |= DiagViewBit[s];
    antis |= AntiViewBit[s];
  }
  // Sixty-four single bits fill the set only if no two squares share one, so a repeated index
  // would leave a gap here.
  EXPECT_EQ(files, ~SquareSet{0});
  EXPECT_EQ(diagonals, ~SquareSet{0});
  EXPECT_EQ(antis, ~SquareSet{0});
}

TEST_F(Tables, MasksOfANewGame) {
  EXPECT_EQ(HalfOfBoard[White], RankMask[0] | RankMask[1] | RankMask[2] | RankMask[3]);
  EXPECT_EQ(HalfOfBoard[Black], ~HalfOfBoard[White]);
  EXPECT_EQ(WingFiles[0], FileMask[4] | FileMask[5] | FileMask[6] | FileMask[7]);
  EXPECT_EQ(WingFiles[1], ~WingFiles[0]);
  EXPECT_EQ(CountSquares(EdgeSquares), 28);
  EXPECT_EQ(CountSquares(CentreBlock), 16);
  EXPECT_TRUE(CentreBlock & SquareBit[Sq("c3")]);
  EXPECT_TRUE(CentreBlock & SquareBit[Sq("f6")]);
  EXPECT_FALSE(CentreBlock & SquareBit[Sq("b3")]);
}

// Slider tables through the occupancy views, with blockers of both colours:
// a rook on a1 with a piece on a5 (a table of hand-made cases) ...
struct SliderCase {
  const char* fen;
  const char* square;
  // Takes the square alone; the occupancy comes from Board, which must already hold the position.
  SquareSet (*lookup)(int);
  std::initializer_list<const char*> expected;
};

TEST_F(Tables, SliderLookupsStopAtTheFirstPiece) {
  // The first piece met is part of the attack set whatever its colour: a5 is included although the
  // pawn there is White's, like the rook.
  const SliderCase cases[] = {
      {"k7/8/8/P7/8/8/8/R6K w - -", "a1", RankAttacksFrom, {"b1", "c1", "d1", "e1", "f1", "g1", "h1"}},
      {"k7/8/8/P7/8/8/8/R6K w - -", "a1", FileAttacksFrom, {"a2", "a3", "a4", "a5"}},
      {"k7/8/8/8/8/8/8/R2n2K1 w - -", "a1", RankAttacksFrom, {"b1", "c1", "d1"}},
      {"k7/8/5p2/8/8/8/1B6/7K w - -", "b2", DiagAttacksFrom, {"a1", "c3", "d4", "e5", "f6"}},
      {"k7/8/8/8/8/2p5/1B6/7K w - -", "b2", AntiDiagAttacksFrom, {"a3", "c1"}},
      {"k7/8/8/8/3Q4/8/8/7K w - -", "d4", AntiDiagAttacksFrom, {"a7", "b6", "c5", "e3", "f2", "g1"}},
      {"k7/8/8/8/8/8/8/7B w - -", "h1", DiagAttacksFrom, {}},
      {"k7/8/8/8/8/8/6p1/7B w - -", "h1", AntiDiagAttacksFrom, {"g2"}},
      {"7k/8/8/8/8/8/8/B6K w - -", "a1", DiagAttacksFrom, {"b2", "c3", "d4", "e5", "f6", "g7", "h8"}},
  };
  for (const SliderCase& c : cases) {
    ASSERT_EQ(SetPosition(c.fen), 0) << c.fen;
    SquareSet expected = 0;
    for (const char* n : c.expected) expected |= SquareBit[Sq(n)];
    EXPECT_EQ(c.lookup(Sq(c.square)), expected) << c.fen << " from " << c.square;
  }
}

// ... and every square against a plain ray walk over random occupancies.
TEST_F(Tables, SliderLookupsMatchARayWalk) {
  std::mt19937_64 random(11);
  for (int trial = 0; trial < 300; ++trial) {
    // Combining two random numbers with "and" leaves about a quarter of the squares occupied, so
    // rays of different lengths turn up.
    SquareSet occupancy = random() & random();
    Board.occupied = occupancy;
    // The loop below only adds bits, so the views start empty. All of them must describe the same
    // occupancy as Board.occupied, or the lookups would disagree with the walk.
    Board.occFiles = Board.occDiagonals = Board.occAntiDiagonals = 0;
    for (int s = 0; s < 64; ++s)
      if (occupancy & SquareBit[s]) {
        Board.occFiles |= FileViewBit[s];
        Board.occDiagonals |= DiagViewBit[s];
        Board.occAntiDiagonals |= AntiViewBit[s];
      }
    for (int s = 0; s < 64; ++s) {
      SquareSet walk[8];
      for (int d = 0; d < 8; ++d) {
        SquareSet ray = DirectionRay[s][d], blockers = ray & occupancy;
        // The nearest blocker is the lowest-numbered one where square numbers rise along the ray
        // and the highest-numbered one where they fall. South from e4 with pieces on e3 (20) and
        // e1 (4), LastSquare picks 20 and the path stops at e3.
        if (!blockers) walk[d] = ray;
        else walk[d] = PathTo[s][d == South || d == West || d == SouthWest || d == SouthEast ? LastSquare(blockers)
                                                                                           : FirstSquare(blockers)];
      }
      ASSERT_EQ(RankAttacksFrom(s), walk[West] | walk[East]) << s;
      ASSERT_EQ(FileAttacksFrom(s), walk[South] | walk[North]) << s;
      ASSERT_EQ(DiagAttacksFrom(s), walk[SouthWest] | walk[NorthEast]) << s;
      ASSERT_EQ(AntiDiagAttacksFrom(s), walk[NorthWest] | walk[SouthEast]) << s;
      // The inner squares of the length-masked pattern give the same set.
      ASSERT_EQ(DiagAttacks[s][(((Board.occDiagonals >> DiagShift[s]) & DiagLengthMask[s]) >> 1) & 0x3f],
                DiagAttacksFrom(s));
      // Dropping the lowest bit and keeping six loses nothing, because a piece on the end square
      // of a diagonal cannot shorten the attack: the square is reached whether occupied or not.
      ASSERT_EQ(AntiDiagAttacks[s][(((Board.occAntiDiagonals >> AntiShift[s]) & AntiLengthMask[s]) >> 1) & 0x3f],
                AntiDiagAttacksFrom(s));
    }
  }
  // The trials leave occupancies with no matching pieces in the global Board, so a proper position
  // is put back for the tests that follow.
  SetStartPosition();
}

}  // namespace
