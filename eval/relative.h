// Ranks and squares seen from one colour's side of the board, so that the
// terms read the same for White and Black.
#pragma once

#include "board/board.h"
#include "board/tables.h"

// The colour's n-th rank, n = 1 being its first (White rank 1, Black rank 8).
inline SquareSet RelativeRank(int c, int n) { return RankMask[c == White ? n - 1 : 8 - n]; }

// The square of file f (0 = a) on the colour's n-th rank.
inline int RelativeSquare(int c, int file, int n) { return (c == White ? n - 1 : 8 - n) * 8 + file; }
