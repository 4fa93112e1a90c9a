#include "board/bits.h"
#include "eval/endings.h"
#include "eval/evaluate.h"

namespace {

// Two knights cannot force mate; anything else of a rook's worth or more
// might.
bool MightMate(int c) {
  const int material = Board.materialTotal[c];
  if (material < 550) return false;
  return !(material == 700 && CountSquares(Board.pieceSets[c][Knight]) == 2);
}

// With 700 of pieces and the opponent below a rook: two bishops on squares
// of one colour cannot mate either; bishop and knight, or a pair on both
// colours, can.
bool WinnerCannotMate(int winner) {
  if (Board.materialTotal[winner ^ 1] >= 550 || Board.materialTotal[winner] != 700) return false;
  const SquareSet bishops = Board.pieceSets[winner][Bishop];
  if (CountSquares(bishops) != 2) return false;
  SquareSet b = bishops;
  const int first = PopFirstSquare(b);
  return IsLightSquare(first) == IsLightSquare(FirstSquare(b));
}

}  // namespace

bool IsDrawnPosition() {
  const int plies = HistoryTop - LastIrreversible;
  // Right after a capture or pawn move the search is left to see the
  // consequences itself.
  if (plies <= 4) return false;
  if (plies > 100) return true;
  if (Board.pieceSets[White][Pawn] | Board.pieceSets[Black][Pawn]) return false;
  if (MightMate(White)) return WinnerCannotMate(White);
  if (MightMate(Black)) return WinnerCannotMate(Black);
  return true;
}
