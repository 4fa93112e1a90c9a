// The two bit utilities everything uses.
#pragma once

#include "board/board.h"

// Lowest-numbered square of a set: the number of leading zero bits, since a1
// is the most significant bit. An empty set gives 48, as the 16-bit quarter
// lookup (LeadingZeros16) does; callers never pass one.
inline int FirstSquare(SquareSet b) { return b ? __builtin_clzll(b) : 48; }

inline int CountSquares(SquareSet b) { return __builtin_popcountll(b); }

// Highest-numbered square of a non-empty set (the least significant bit). A
// ray that runs towards lower square numbers meets its nearest piece here.
inline int LastSquare(SquareSet b) { return 63 - __builtin_ctzll(b); }

// Takes the lowest-numbered square out of a non-empty set and returns it: the
// loop step of every walk over a set in ascending square order.
inline int PopFirstSquare(SquareSet& b) {
  int s = __builtin_clzll(b);
  b ^= SquareBitOf(s);
  return s;
}
