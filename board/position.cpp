/*
 * Derives the per-square arrays from the piece sets; GuessTimesMoved reads PieceOn, so
 * RebuildPieceOn must run first.
 */
#include "board/board.h"

#include <cstring>

void RebuildPieceOn() {
  std::memset(PieceOn, 0, sizeof PieceOn);
  for (int type = Pawn; type <= King; ++type) {
    SquareSet set = Board.pieceSets[White][type] | Board.pieceSets[Black][type];
    for (int s = 0; s < 64; ++s)
      if (set & SquareBit[s]) PieceOn[s] = type;
  }
}

void GuessTimesMoved() {
  // Types alone are compared, not colours.
  for (int s = 0; s < 64; ++s)
    TimesMoved[s] = (PieceOn[s] == Empty || PieceOn[s] == StartLayout[s]) ? 0 : 1;
}
