// The second-stage helpers (pins, hanging pieces) and the piece terms that
// depend on files, ranks and passed pawns.
#include <gtest/gtest.h>

#include "eval_fixture.h"

namespace {

struct SetCase {
  const char* name;
  const char* fen;
  SquareSet pinned;
};

const SetCase PinCases[] = {
    {"knight before an unprotected knight", "7k/3n4/2n5/1B6/8/8/8/K7 w - -", SetOf({"c6"})},
    {"knight before a protected knight", "4k3/3n4/2n5/1B6/8/8/8/K7 w - -", 0},
    {"knight before a rook, protected or not", "4k3/3r4/2n5/1B6/8/8/8/K7 w - -", SetOf({"c6"})},
    {"an own piece in between pins nothing", "7k/3n4/2N5/1B6/8/8/8/K7 w - -", 0},
    {"black rook pins a knight to its king", "k7/8/8/8/8/8/1r1N1K2/8 w - -", SetOf({"d2"})},
};

TEST(FindPinnedPieces, AloneBetweenASliderAndATarget) {
  for (const SetCase& c : PinCases) {
    SetSearchRoot(c.fen);
    BuildAttackSets();
    FindPinnedPieces();
    EXPECT_EQ(PinnedSet, c.pinned) << c.name;
  }
}

struct HungCase {
  const char* name;
  const char* fen;
  int white, black;
};

const HungCase HungCases[] = {
    {"a king in check counts one", "4r2k/8/8/8/8/8/8/4K3 w - -", 1, 0},
    {"a knight attacked by a pawn, defended or not", "4k3/8/8/3p4/4N3/5P2/8/4K3 w - -", 1, 0},
    {"rooks attacked and undefended", "r3k3/8/8/8/R7/8/8/4K3 w - -", 1, 1},
    {"a queen attacked by a rook, defended or not", "3rk3/8/8/8/8/8/8/3QK3 w - -", 1, 0},
};

TEST(CountHungPieces, AttackedByLessOrUndefended) {
  for (const HungCase& c : HungCases) {
    SetSearchRoot(c.fen);
    BuildAttackSets();
    EXPECT_EQ(CountHungPieces(White), c.white) << c.name;
    EXPECT_EQ(CountHungPieces(Black), c.black) << c.name;
    EXPECT_EQ(HungCount[White], c.white) << c.name;
  }
}

// The open-file bonus counts only while 2300 or more of material is on the
// board. Each pair differs by one black pawn far from the rook's lines.
TEST(ScoreRooks, OpenFilesOnlyWithMaterialOnTheBoard) {
  struct Case {
    const char* enough;  // 2300 on the board
    const char* less;    // 2200
    int bonus;
  };
  const Case cases[] = {
      {"qr5k/p7/8/8/8/8/8/3R3K w - -", "qr5k/8/8/8/8/8/8/3R3K w - -", 11},  // open d-file
      {"qr5k/p7/8/8/8/8/8/5R1K w - -", "qr5k/8/8/8/8/8/8/5R1K w - -", 51},  // f-file against a king on e-h
  };
  for (const Case& c : cases) {
    SetSearchRoot(c.enough);
    PrepareTerms();
    const int withBonus = ScoreRooks(White);
    SetSearchRoot(c.less);
    PrepareTerms();
    EXPECT_EQ(withBonus - ScoreRooks(White), c.bonus) << c.enough;
  }
}

// In the ending (phase above 6) a rook belongs behind a passed pawn, of
// either colour. The term is the difference between phase 8 and phase 6.
TEST(ScoreRooks, BehindPassedPawnsInTheEnding) {
  struct Case {
    const char* name;
    const char* fen;
    int colour;
    int term;
  };
  const Case cases[] = {
      {"white rook in front of its pawn on the sixth", "4R3/8/k3P3/8/8/8/8/7K w - -", White, -10},
      {"white rook behind its pawn", "8/8/k3P3/8/8/8/8/4R2K w - -", White, 6},
      {"black rook in front of a white pawn", "4r3/8/k3P3/8/8/8/8/7K w - -", Black, -10},
      {"black rook behind its own pawn", "4r2K/8/8/8/k3p3/8/8/8 w - -", Black, 6},
      {"a white pawn not yet on the fifth rank", "8/8/k7/8/4P3/8/8/4R2K w - -", White, 0},
  };
  for (const Case& c : cases) {
    SetSearchRoot(c.fen);
    PrepareTerms();
    ASSERT_EQ(Phase, 8) << c.name;
    const int ending = ScoreRooks(c.colour);
    Phase = 6;
    EXPECT_EQ(ending - ScoreRooks(c.colour), c.term) << c.name;
  }
}

// A knight on an outpost no enemy pawn can ever attack. Each pair differs in
// a black pawn on a7 (harmless) or c7 (it can still come to c6).
TEST(ScoreKnights, Outposts) {
  struct Case {
    const char* outpost;
    const char* contestable;
    int bonus;
  };
  const Case cases[] = {
      {"4k3/pp6/8/3N4/4P3/8/8/4K3 w - -", "4k3/1pp5/8/3N4/4P3/8/8/4K3 w - -", 20},  // defended by e4
      {"4k3/pp6/8/3N4/8/8/8/4K3 w - -", "4k3/1pp5/8/3N4/8/8/8/4K3 w - -", 10},      // alone
  };
  for (const Case& c : cases) {
    SetSearchRoot(c.outpost);
    PrepareTerms();
    const int outpost = ScoreKnights(White);
    SetSearchRoot(c.contestable);
    PrepareTerms();
    EXPECT_EQ(outpost - ScoreKnights(White), c.bonus) << c.outpost;
  }
}

TEST(TrappedBishop, ShutInByAPawnItCannotTakeSafely) {
  struct Case {
    const char* fen;
    int white, black;
  };
  const Case cases[] = {
      {"4k3/B1p5/1p6/8/8/8/8/4K3 w - -", -250, 0},  // b6 defended by c7
      {"4k3/B7/1p6/8/8/8/8/4K3 w - -", 0, 0},       // Bxb6 wins a pawn
      {"4k3/8/8/8/8/6P1/5P1b/4K3 w - -", 0, -250},  // Black's h2 bishop
      {"4k3/B1p2p1B/1p4p1/8/8/8/8/4K3 w - -", -500, 0},  // both corners
  };
  for (const Case& c : cases) {
    SetSearchRoot(c.fen);
    EXPECT_EQ(TrappedBishopScore(White), c.white) << c.fen;
    EXPECT_EQ(TrappedBishopScore(Black), c.black) << c.fen;
  }
}

TEST(SeventhRank, TwoHeavyPiecesTogether) {
  SetSearchRoot("4k3/RR6/8/8/8/8/8/4K3 w - -");
  EXPECT_EQ(SeventhRankPairScore(White), 30);
  SetSearchRoot("4k3/RQ6/8/8/8/8/8/4K3 w - -");
  EXPECT_EQ(SeventhRankPairScore(White), 30);
  SetSearchRoot("4k3/R7/8/8/8/8/8/4K3 w - -");
  EXPECT_EQ(SeventhRankPairScore(White), 0);
  SetSearchRoot("8/RR6/8/8/8/8/7k/4K3 w - -");  // nothing to attack there
  EXPECT_EQ(SeventhRankPairScore(White), 0);
}

}  // namespace
