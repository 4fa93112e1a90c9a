// The two bit utilities everything uses.
#pragma once

#include "board/board.h"

// Lowest-numbered square of a set: the number of leading zero bits, since a1
// is the most significant bit. An empty set gives 48, as the 16-bit quarter
// lookup (LeadingZeros16) does; callers never pass one.
inline int FirstSquare(SquareSet b) { return b ? __builtin_clzll(b) : 48; }

inline int CountSquares(SquareSet b) { return __builtin_popcountll(b); }
