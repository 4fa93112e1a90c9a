#include <gtest/gtest.h>

#include <set>

#include "board/makemove.h"
#include "board_fixture.h"

namespace {

class Keys : public ::testing::Test {
 protected:
  void SetUp() override { EnsureBoardReady(); }
};

// The generator: each result is the sum of two state words, the first one
// replaced by it, both indexes counting down from 54 and 23.
TEST_F(Keys, FirstDrawsOfTheGenerator) {
  RestartRandom32();
  std::uint32_t first = DrawRandom32();
  std::uint32_t second = DrawRandom32();
  std::uint32_t third = DrawRandom32();
  EXPECT_EQ(first, 0x8eaf6d15u + 0x74eba4aau);
  EXPECT_EQ(second, 0x16eca191u + 0x31a43513u);
  EXPECT_EQ(third, 0x3052d5cdu + 0x0700c5bdu);
  RestartRandom32();
  EXPECT_EQ(DrawRandom64(), (std::uint64_t{first} << 32) | second);
}

// Any table the book depends on is fixed: the first key drawn, the last one,
// and a fill repeated later gives the same numbers.
TEST_F(Keys, TablesAreFixedByTheSeedAndTheDrawingOrder) {
  RestartRandom32();
  std::uint64_t first = DrawRandom64();
  for (int i = 1; i < 836; ++i) DrawRandom64();
  std::uint64_t last = DrawRandom64();
  FillKeys();
  EXPECT_EQ(PieceKeys[White][Pawn][0], first);
  EXPECT_EQ(BlackToMoveKey, last);
  EXPECT_EQ(PieceKeys[White][Empty][10], 0u);
  EXPECT_EQ(PieceKeys[Black][Empty][10], 0u);
  EXPECT_EQ(CastleRightsKey[0], 0u);
  EXPECT_EQ(CastleRightsKey[WhiteKingside | BlackQueenside], CastleKeys[0] ^ CastleKeys[3]);
  // All 837 keys differ.
  std::set<Key64> keys;
  for (int c = 0; c < 2; ++c)
    for (int t = Pawn; t <= King; ++t)
      for (int s = 0; s < 64; ++s) keys.insert(PieceKeys[c][t][s]);
  for (Key64 k : EpKeys) keys.insert(k);
  for (Key64 k : CastleKeys) keys.insert(k);
  keys.insert(BlackToMoveKey);
  EXPECT_EQ(keys.size(), 837u);
}

TEST_F(Keys, StartPositionAndFirstMove) {
  SetStartPosition();
  Key64 start = PositionKey;
  Key64 expected = CastleRightsKey[15];
  for (int c = 0; c < 2; ++c)
    for (int s = 0; s < 64; ++s)
      if (Board.colourSets[c] & SquareBit[s]) expected ^= PieceKeys[c][PieceOn[s]][s];
  EXPECT_EQ(start, expected);  // no side-to-move key with White to move
  Move e4 = MakeMove(Sq("e2"), Sq("e4"));
  PlayMove(White, &e4);
  Key64 incremental = PositionKey, incrementalPawns = PawnKey;
  EXPECT_EQ(incremental, start ^ PieceKeys[White][Pawn][Sq("e2")] ^ PieceKeys[White][Pawn][Sq("e4")] ^
                             EpKeys[Sq("e3")] ^ BlackToMoveKey);
  ComputeKeys();
  EXPECT_EQ(PositionKey, incremental);
  EXPECT_EQ(PawnKey, incrementalPawns);
  ASSERT_EQ(SetPosition("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3"), 0);
  EXPECT_EQ(PositionKey, incremental);
}

TEST_F(Keys, RightsAndEnPassantChangeOnlyThePositionKey) {
  const char* variants[] = {
      "r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6",
      "r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq -",
      "r3k2r/8/8/3pP3/8/8/8/R3K2R w Kkq d6",
      "r3k2r/8/8/3pP3/8/8/8/R3K2R w - d6",
  };
  std::set<Key64> positionKeys;
  std::set<Key64> pawnKeys;
  for (const char* fen : variants) {
    ASSERT_EQ(SetPosition(fen), 0);
    positionKeys.insert(PositionKey);
    pawnKeys.insert(PawnKey);
  }
  EXPECT_EQ(positionKeys.size(), 4u);
  EXPECT_EQ(pawnKeys.size(), 1u);
}

}  // namespace
