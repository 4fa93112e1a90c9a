// Two corrections by material that both evaluations make last: bishops
// of opposite colours halve a lead, and a lead that cannot mate is none.
// Both read NonPawnSet, which the evaluation sets first.
#pragma once

#include "board/bits.h"
#include "board/board.h"
#include "eval/endings.h"
#include "eval/evaluate.h"

// Bishops of opposite colours and nothing else but pawns: the defender's
// bishop holds the squares the attacker's cannot, and such endings are
// drawish.
inline bool OppositeBishopsOnly() {
  for (int c = White; c <= Black; ++c)
    if (NonPawnSet[c] != Board.pieceSets[c][Bishop]) return false;
  constexpr SquareSet Light = [] {
    SquareSet light = 0;
    for (int s = 0; s < 64; ++s)
      if (IsLightSquare(s)) light |= SquareBitOf(s);
    return light;
  }();
  const SquareSet white = Board.pieceSets[White][Bishop], black = Board.pieceSets[Black][Bishop];
  const bool whiteLight = (white & Light) != 0, whiteDark = (white & ~Light) != 0;
  const bool blackLight = (black & Light) != 0, blackDark = (black & ~Light) != 0;
  return (whiteLight && blackDark) || (whiteDark && blackLight);
}

// A side cannot win without a pawn unless it has at least a rook's worth of
// pieces and they are not all knights.
inline int UnlessWinnerCannotMate(int score, int side) {
  if (score == 0) return 0;
  const int winner = score > 0 ? side : side ^ 1;
  if (Board.pieceSets[winner][Pawn]) return score;
  if (Board.materialTotal[winner] >= 550 && NonPawnSet[winner] != Board.pieceSets[winner][Knight]) return score;
  return 0;
}
