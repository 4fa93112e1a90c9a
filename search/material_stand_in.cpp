// TEMPORARY: material only, until the real evaluation is merged; then this
// file goes.
#include "eval/evaluate.h"

int EvaluatePosition(int, int) {
  const int side = Board.sideToMove;
  ++EvalCount;
  return Board.materialTotal[side] - Board.materialTotal[side ^ 1];
}

bool IsDrawnPosition() {
  if (HistoryTop - LastIrreversible >= 100) return true;
  for (int c = White; c <= Black; ++c)
    if (Board.pieceSets[c][Pawn] || Board.materialPieces[c] > 350) return false;
  return true;
}
