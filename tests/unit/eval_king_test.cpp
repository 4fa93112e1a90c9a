// King safety in the middle game and the ending, and development.
#include <gtest/gtest.h>

#include "eval_fixture.h"

namespace {

struct KingCase {
  const char* name;
  const char* fen;
  int white;  // ScoreKing(White)
};

const KingCase KingCases[] = {
    // Phase 4 (scale 6/8). e1: (4*18 + 2*16)/6 = 17; one shield pawn (d2) -30;
    // castling prospects around c1 (b2 c2 d2) +5; no pawns on the e and f
    // files -32; -40 * 6 / 8 = -30.
    {"unmoved king with both rooks takes the shield of c1", "r2qk2r/1ppp4/8/8/8/8/1PPP4/R2QK2R w KQkq -", -30},
    // Only the king's rook at home: the shield of g1 (none) -60 instead.
    {"unmoved king with the king's rook takes the shield of g1", "r2qk2r/1ppp4/8/8/8/R7/1PPP4/3QK2R w Kkq -", -78},
    // Phase 8 ending on g1: centre 6 + mobility 25; fronts of f2-h2 at two
    // steps -45, of f7-h7 at five -135; walled in on the back rank -40.
    {"ending king walled in on the back rank", "6k1/5ppp/8/8/8/8/5PPP/6K1 w - -", 6 + 25 - 45 - 135 - 40},
    {"ending king with an air hole", "6k1/5ppp/8/8/8/7P/5PP1/6K1 w - -", 6 + 25 - 55 - 135},
};

TEST(ScoreKing, ShelterAndEnding) {
  for (const KingCase& c : KingCases) {
    SetSearchRoot(c.fen);
    PrepareTerms();
    EXPECT_EQ(ScoreKing(White), c.white) << c.name;
  }
}

TEST(ScoreDevelopment, CastlingLeavesOnlyThePiecesAtHome) {
  SetStartPosition();
  StartSearchHere();
  const char* moves[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5"};
  for (const char* text : moves) {
    Move m = MakeMove(Sq(text), Sq(text + 2));
    PlayMove(Board.sideToMove, &m);
  }
  // Knight b1 and bishop c1 at home, the king not castled yet.
  EXPECT_EQ(ScoreDevelopment(White), -16 - 8);
  Move castle = 0x200106;
  PlayMove(White, &castle);
  EXPECT_EQ(ScoreDevelopment(White), -16);
  // Black: knight g8 and bishop c8 at home, king not castled.
  EXPECT_EQ(ScoreDevelopment(Black), -16 - 8);
}

TEST(ScoreDevelopment, ASideWithoutAQueenHasNotMovedIt) {
  // White's rook on a7 counts as moved; without a queen nothing else is
  // read there.
  SetSearchRoot("rnb1kbnr/Rppppppp/8/8/8/8/1PPPPPPP/1NB1KBNR w Kkq -");
  EXPECT_EQ(ScoreDevelopment(White), -32 - 8 - 20);
  EXPECT_EQ(ScoreDevelopment(Black), -32 - 8);
}

TEST(ScoreDevelopment, EarlyMovesOfKingRooksQueenAndPawns) {
  // Set up from text: a piece off its starting square counts as moved once.
  // White: king e2 (-28), queen f3 (-40), pawns a3 and h3 (-6 each), the
  // minor pieces and rooks at home (-32).
  SetSearchRoot("rnbqkbnr/pppppppp/8/8/8/P4Q1P/1PPPKPP1/RNB2BNR w kq -");
  EXPECT_EQ(ScoreDevelopment(White), -32 - 28 - 40 - 12);
}

TEST(ScoreDevelopment, MinorsAndCentrePawnsCountFromTheirSecondMove) {
  SetStartPosition();
  StartSearchHere();
  // White's knight goes f3-g5, the d-pawn d4-d5, the a-pawn a3; Black's
  // knight goes back and forth from g8.
  const char* moves[] = {"g1f3", "g8f6", "f3g5", "f6g8", "d2d4", "g8f6", "a2a3", "f6g8"};
  for (const char* text : moves) {
    Move m = MakeMove(Sq(text), Sq(text + 2));
    PlayMove(Board.sideToMove, &m);
  }
  // b1, c1 and f1 at home -24, king -8, knight moved twice -7, a3 -6; the
  // d-pawn has moved once only.
  EXPECT_EQ(ScoreDevelopment(White), -24 - 8 - 7 - 6);
  // Black's knight is home again after four moves: it counts at home and as
  // moved twice.
  EXPECT_EQ(ScoreDevelopment(Black), -32 - 8 - 7);
  Move m = MakeMove(Sq("d4"), Sq("d5"));
  PlayMove(White, &m);
  EXPECT_EQ(ScoreDevelopment(White), -24 - 8 - 7 - 6 - 6);
}

}  // namespace
