// The endings the evaluation scores directly: king and pawn against king,
// and a lone king against pieces.
#include <gtest/gtest.h>

#include "eval/endings.h"
#include "eval_fixture.h"

namespace {

struct EndingCase {
  const char* name;
  const char* fen;  // White to move; the same placement is also tried with Black to move
  int whiteToMove;  // score for the side to move
  int blackToMove;
};

std::string WithBlackToMove(const char* fen) {
  std::string text = fen;
  text[text.find(" w ") + 1] = 'b';
  return text;
}

void ExpectScores(const EndingCase& c) {
  EXPECT_EQ(FullEval(c.fen), c.whiteToMove) << c.name << " with White to move";
  EXPECT_EQ(FullEval(WithBlackToMove(c.fen).c_str()), c.blackToMove) << c.name << " with Black to move";
}

// A win is 100 + 4 * the attacking king's rank (from its side) + twice the
// passed-pawn value of the pawn's rank.
const EndingCase KingAndPawnCases[] = {
    {"rook's pawn, defender in the corner", "k7/8/8/P7/8/8/8/1K6 w - -", 0, 0},
    {"rook's pawn outrunning the king", "7k/8/8/P7/8/8/8/K7 w - -", 388, -388},
    {"pawn outside the square, king one step from it", "8/8/k7/4P3/8/8/8/K7 w - -", 388, 0},
    {"king on the sixth in front of its pawn", "4k3/8/4K3/4P3/8/8/8/8 w - -", 408, -408},
    {"king in front, opposition to the side not to move", "8/4k3/8/4K3/4P3/8/8/8 w - -", 0, -356},
    {"attacking king too far from its pawn", "8/8/4k3/8/4P3/8/8/K7 w - -", 0, 0},
    {"black pawn escorted from the sixth", "8/8/8/8/4p3/4k3/8/4K3 w - -", -408, 408},
    {"black king in front, opposition to the side not to move", "8/8/8/4p3/4k3/8/4K3/8 w - -", -356, 0},
};

TEST(KingAndPawn, RulesOfTheSquareAndTheOpposition) {
  for (const EndingCase& c : KingAndPawnCases) ExpectScores(c);
}

// The lone king is driven to the edge and the winning king brought close:
// material + 150 - CentreScore[lone king] - 6 * Manhattan distance of the kings.
const EndingCase BareKingCases[] = {
    {"rook, lone king in the corner", "7k/8/8/8/3K4/8/8/R7 w - -", 652, -652},
    {"queen, lone king in the centre", "8/8/8/4k3/8/8/8/1Q2K3 w - -", 1178, -1178},
    {"two knights score as a win here; the draw rule catches them", "7k/8/8/8/8/8/8/1N2K1N1 w - -", 790, -790},
    // Without a pawn a lone minor piece, or nothing at all, can never mate.
    {"bare kings", "7k/8/8/8/8/8/8/4K3 w - -", 0, 0},
    {"lone knight", "7k/8/8/8/8/8/8/4KN2 w - -", 0, 0},
    {"lone bishop", "7k/8/8/8/8/8/8/4KB2 w - -", 0, 0},
};

TEST(BareKing, DrivesTheLoneKingToTheEdge) {
  for (const EndingCase& c : BareKingCases) ExpectScores(c);
}

TEST(BareKing, CornerAndCentreOfTheLoneKing) {
  // The same winning king, the lone king in the corner or in the centre.
  const int corner = FullEval("7k/8/8/8/8/8/8/R3K3 w - -");
  const int centre = FullEval("8/8/8/4k3/8/8/8/R3K3 w - -");
  EXPECT_GT(corner, centre);
}

// Bishop and knight mate only in a corner of the bishop's colour. White king
// d5, knight e5, the bishop on d4 (dark) or e4 (light), the lone king in
// each corner, Black to move (the bishop may give check).
TEST(BishopAndKnight, DrivesToTheCornerOfTheBishopsColour) {
  struct Corner {
    const char* rank8;
    const char* rank1;
    bool dark;  // a1 and h8 are dark
  };
  const Corner corners[] = {{"8", "k7", true}, {"7k", "8", true}, {"k7", "8", false}, {"8", "7k", false}};
  for (const char* bishop : {"3B4", "4B3"}) {
    const bool darkBishop = std::string(bishop) == "3B4";
    int leastInItsCorners = 100000, mostElsewhere = -100000;
    for (const Corner& c : corners) {
      const std::string fen = std::string(c.rank8) + "/8/8/3KN3/" + bishop + "/8/8/" + c.rank1 + " b - -";
      const int score = -FullEval(fen.c_str());
      EXPECT_GT(score, 700) << fen;
      if (c.dark == darkBishop) leastInItsCorners = std::min(leastInItsCorners, score);
      else mostElsewhere = std::max(mostElsewhere, score);
    }
    EXPECT_GT(leastInItsCorners, mostElsewhere) << "bishop " << bishop;
  }
}

TEST(BishopAndKnight, ExactScore) {
  // Lone king a1, White king c3 (in the centre block), dark bishop c1, knight d2:
  // 300 - 6*4 - 4 - 2 - 0 - 0 + 20 = 290, plus 700 of material.
  EXPECT_EQ(FullEval("8/8/8/8/8/2K5/3N4/k1B5 w - -"), 990);
  EXPECT_EQ(FullEval("8/8/8/8/8/2K5/3N4/k1B5 b - -"), -990);
}

TEST(Evaluate, MateWindowReturnsTheMaterialBalance) {
  SetSearchRoot("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -");
  EXPECT_EQ(EvaluatePosition(32600, 32700), 0);
  SetSearchRoot("4k3/8/8/8/8/8/PPP5/R3K3 b - -");
  EXPECT_EQ(EvaluatePosition(-32700, -32600), -850);
  EXPECT_EQ(EvalCount, 0);  // not a general evaluation
}

}  // namespace
