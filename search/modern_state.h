// What the modern search keeps per thread beside the classic search's
// record: its move-ordering statistics and the static scores along the
// current line.
#pragma once

#include <cstdint>

#include "board/board.h"

struct ModernSearchState {
  // How often a quiet move (by colour, from * 64 + to) was good: raised for
  // the move that cut off, lowered for the quiet moves searched before it
  // in vain. Kept within +-HistoryLimit by a gravity term, so that recent
  // results outweigh old ones.
  std::int16_t history[2][4096];
  // The quiet move that last refuted the opponent's move (by the colour
  // that answers and the opponent's from * 64 + to).
  Move counterMove[2][4096];
  // Static score of the side to move at each ply of the line, NoEval in
  // check; "improving" compares it with the same side's two plies back.
  int staticEval[MaxPly + 4];
  // The move that led to each ply (0 at the root, NullMoveMark after a pass).
  Move moveAt[MaxPly + 4];
};

inline constexpr int HistoryLimit = 16384;
inline constexpr int NoEval = -32768;
