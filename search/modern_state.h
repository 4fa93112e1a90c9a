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
  // How good a quiet move was as the answer to the move one or two plies
  // before it (by each move's colour, piece and destination): a move that
  // refutes a knight landing on f5 tends to refute it everywhere.
  std::int16_t continuation[768][768];
  // The piece-and-destination index (PieceToIndex) of the move that led to
  // each ply, -1 at the root and after a pass.
  int pieceToAt[MaxPly + 4];
  // Static score of the side to move at each ply of the line, NoEval in
  // check; "improving" compares it with the same side's two plies back.
  int staticEval[MaxPly + 4];
  // The move that led to each ply (0 at the root, NullMoveMark after a pass).
  Move moveAt[MaxPly + 4];
};

inline constexpr int HistoryLimit = 16384;

// A move's colour, piece and destination as one index: the row and column
// of the continuation table.
inline int PieceToIndex(int colour, int piece, int to) { return ((colour * 6) + piece - 1) * 64 + to; }
inline constexpr int NoEval = -32768;
