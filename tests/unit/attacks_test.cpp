#include <gtest/gtest.h>

#include "board/attacks.h"
#include "board_fixture.h"

namespace {

class Attacks : public ::testing::Test {
 protected:
  void SetUp() override { EnsureBoardReady(); }
};

TEST_F(Attacks, StartPosition) {
  SetStartPosition();
  EXPECT_TRUE(IsAttacked(Sq("f3"), White));
  EXPECT_FALSE(IsAttacked(Sq("e4"), White));
  EXPECT_TRUE(IsAttacked(Sq("e3"), White));
  EXPECT_TRUE(IsAttacked(Sq("f6"), Black));
  EXPECT_FALSE(IsAttacked(Sq("e1"), Black));
  EXPECT_EQ(AttackersOf(Sq("f3"), White), SetOf({"e2", "g2", "g1"}));
  EXPECT_EQ(AttackersOf(Sq("d7"), Black), SetOf({"b8", "c8", "d8", "e8"}));
}

// One query on one position: the set it should give.
struct SetCase {
  const char* fen;
  SquareSet (*query)(int, int);
  const char* square;
  int colour;
  std::initializer_list<const char*> expected;
};

TEST_F(Attacks, AttackerAndAttackSets) {
  const SetCase cases[] = {
      // A rook looks through its partner on the file; the attacker set does not.
      {"k7/8/8/8/8/8/R7/R6K w - -", PieceAttacks, "a1", White, {"a2", "a3", "a4", "a5", "a6", "a7", "a8", "b1", "c1", "d1", "e1", "f1", "g1", "h1"}},
      {"k7/8/8/8/8/8/R7/R6K w - -", AttackersOf, "a5", White, {"a2"}},
      // A bishop behind its own pawn is blocked; behind its own queen it is not.
      {"k7/8/8/8/8/8/3P4/2B4K w - -", PieceAttacks, "c1", White, {"b2", "a3", "d2"}},
      {"k7/8/8/8/8/8/3Q4/2B4K w - -", PieceAttacks, "c1", White, {"b2", "a3", "d2", "e3", "f4", "g5", "h6"}},
      // A queen sees through its rook on the rank but not through its bishop.
      {"k7/8/8/8/8/8/8/QR1B3K w - -", PieceAttacks, "a1", White, {"b1", "c1", "d1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "b2", "c3", "d4", "e5", "f6", "g7", "h8"}},
      // An enemy slider blocks PieceAttacks.
      {"k7/8/8/8/8/8/8/Rr5K w - -", PieceAttacks, "a1", White, {"b1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"}},
      {"k7/8/8/8/8/8/8/4K3 w - -", PieceAttacks, "e1", White, {"d1", "f1", "d2", "e2", "f2"}},
      {"k7/8/8/8/8/8/4p3/4K3 w - -", PieceAttacks, "e2", Black, {"d1", "f1"}},
      {"k7/8/8/8/8/8/8/4K3 w - -", PieceAttacks, "e4", White, {}},
      // Pawns of both colours, knights and king attack directly.
      {"k7/8/8/2p1p3/3K4/8/8/8 w - -", AttackersOf, "d4", Black, {"c5", "e5"}},
      {"k7/8/8/8/8/1NP1P3/8/K7 w - -", AttackersOf, "d4", White, {"c3", "e3", "b3"}},
      // The x-ray set looks through same-line sliders of both colours and
      // through the attacking colour's own pawn on a diagonal.
      {"k7/8/8/8/3b4/2Q5/8/7K w - -", XrayAttackersOf, "e5", White, {"c3"}},
      {"k7/8/8/8/3b4/2Q5/8/7K w - -", AttackersOf, "e5", White, {}},
      {"k7/8/8/8/8/2P5/1B6/7K w - -", XrayAttackersOf, "d4", White, {"c3", "b2"}},
      {"k7/8/8/8/8/2N5/1B6/7K w - -", XrayAttackersOf, "d4", White, {}},
      {"k7/8/8/8/R2r1R2/8/8/7K w - -", XrayAttackersOf, "e4", White, {"a4", "f4"}},
      {"k7/8/8/8/R1Nr1R2/8/8/7K w - -", XrayAttackersOf, "e4", White, {"f4"}},
  };
  for (const SetCase& c : cases) {
    ASSERT_EQ(SetPosition(c.fen), 0) << c.fen;
    SquareSet expected = 0;
    for (const char* n : c.expected) expected |= SquareBit[Sq(n)];
    EXPECT_EQ(c.query(Sq(c.square), c.colour), expected) << c.fen << " at " << c.square;
  }
}

TEST_F(Attacks, IsAttackedAgreesWithTheAttackerSet) {
  const char* fens[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
      "k7/8/8/8/R2RQ3/8/8/7K w - -",
      "k7/8/2B5/3Q4/8/5B2/8/7K w - -",
  };
  for (const char* fen : fens) {
    ASSERT_EQ(SetPosition(fen), 0);
    for (int c = 0; c < 2; ++c)
      for (int s = 0; s < 64; ++s) EXPECT_EQ(IsAttacked(s, c), AttackersOf(s, c) != 0) << fen << " " << s;
  }
}

struct PinCase {
  const char* fen;
  const char* square;
  bool exposes;
};

TEST_F(Attacks, ExposesKing) {
  const PinCase cases[] = {
      {"4r2k/8/8/8/8/8/4N3/4K3 w - -", "e2", true},
      {"4b2k/8/8/8/8/8/4N3/4K3 w - -", "e2", false},
      {"4r2k/8/8/8/4P3/8/4N3/4K3 w - -", "e2", false},
      {"4q2k/8/8/8/8/8/4N3/4K3 w - -", "e2", true},
      {"7k/8/8/8/b7/8/2N5/4K3 w - -", "c2", false},  // the knight is not between
      {"7k/8/8/b7/8/2N5/8/4K3 w - -", "c3", true},   // a5-e1 diagonal
      {"7k/8/8/r7/8/2N5/8/4K3 w - -", "c3", false},  // a rook does not pin on a diagonal
      {"7k/8/8/8/8/8/8/r1N1K3 w - -", "c1", true},
      {"7k/8/8/8/8/8/8/r1NBK3 w - -", "c1", false},  // a piece between king and c1
      {"7k/8/8/8/8/8/8/4K1Nq w - -", "g1", true},
  };
  for (const PinCase& c : cases) {
    ASSERT_EQ(SetPosition(c.fen), 0) << c.fen;
    EXPECT_EQ(ExposesKing(Sq(c.square), White), c.exposes) << c.fen;
  }
}

TEST_F(Attacks, QueenContactThreat) {
  // The queen on h3 can land on g2, which only the king guards, supported by
  // the bishop on the long diagonal.
  ASSERT_EQ(SetPosition("7k/1b6/8/8/8/7q/5P1P/6K1 w - -"), 0);
  EXPECT_TRUE(QueenContactThreat(White));
  EXPECT_FALSE(QueenContactThreat(Black));
  ASSERT_EQ(SetPosition("7k/8/8/8/8/7q/5P1P/6K1 w - -"), 0);
  EXPECT_FALSE(QueenContactThreat(White));
  // A defender of g2 (the knight on e1) removes the threat.
  ASSERT_EQ(SetPosition("7k/1b6/8/8/8/7q/5P1P/4N1K1 w - -"), 0);
  EXPECT_FALSE(QueenContactThreat(White));
  // Support from behind: the rook behind the queen on the h-file.
  ASSERT_EQ(SetPosition("k6r/8/8/7q/8/8/5PP1/6K1 w - -"), 0);
  EXPECT_FALSE(IsAttacked(Sq("g1"), Black));
  EXPECT_TRUE(QueenContactThreat(White));
  ASSERT_EQ(SetPosition("k7/8/8/7q/8/8/5PP1/6K1 w - -"), 0);
  EXPECT_FALSE(QueenContactThreat(White));
}

}  // namespace
