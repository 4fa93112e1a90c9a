#include <gtest/gtest.h>

#include <vector>

#include "board/bits.h"

TEST(Bits, FirstSquareIsTheLowestNumberedSquare) {
  EXPECT_EQ(FirstSquare(SquareBit[63]), 63);
  EXPECT_EQ(FirstSquare(SquareBit[0] | SquareBit[63]), 0);
  EXPECT_EQ(FirstSquare(0), 48);
}

TEST(Bits, IterationVisitsSquaresInAscendingOrder) {
  SquareSet set = SquareBit[0] | SquareBit[28] | SquareBit[63];
  std::vector<int> seen;
  while (set) {
    int s = FirstSquare(set);
    seen.push_back(s);
    set &= SquareClearMask[s];
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 28, 63}));
}

TEST(Bits, CountSquares) {
  EXPECT_EQ(CountSquares(0), 0);
  EXPECT_EQ(CountSquares(~SquareSet{0}), 64);
  EXPECT_EQ(CountSquares(SquareBit[3] | SquareBit[40]), 2);
}

#include "board/processor_check.h"

// A build that uses popcnt or lzcnt refuses a processor without them; a
// build without them runs anywhere. Which case applies depends on how this
// test itself was compiled.
TEST(Bits, ABuildNamesTheBitInstructionAProcessorLacks) {
  EXPECT_EQ(MissingBitInstruction(true, true), nullptr);
#ifdef __POPCNT__
  EXPECT_STREQ(MissingBitInstruction(false, true), "popcnt");
#else
  EXPECT_EQ(MissingBitInstruction(false, true), nullptr);
#endif
#ifdef __LZCNT__
  EXPECT_STREQ(MissingBitInstruction(true, false), "lzcnt");
#else
  EXPECT_EQ(MissingBitInstruction(true, false), nullptr);
#endif
  EXPECT_EQ(MissingBitInstructionHere(), nullptr);
}
