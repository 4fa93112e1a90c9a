// Ranks and squares seen from one colour's side of the board, so that the
// terms read the same for White and Black.
#pragma once

#include "board/board.h"
#include "board/tables.h"

// The colour's n-th rank, n = 1 being its first (White rank 1, Black rank 8).
inline SquareSet RelativeRank(int c, int n) { return RankMask[c == White ? n - 1 : 8 - n]; }

// The square of file f (0 = a) on the colour's n-th rank.
inline int RelativeSquare(int c, int file, int n) { return (c == White ? n - 1 : 8 - n) * 8 + file; }

// The same, known when the code is compiled, for terms written once per
// colour. a1 is the highest bit of a set, so rank 1 is the top byte.
template <int Us>
constexpr int OwnRankIndex(int n) {
  return Us == White ? n - 1 : 8 - n;
}
template <int Us>
constexpr SquareSet OwnRank(int n) {
  return SquareSet{0xff} << (8 * (7 - OwnRankIndex<Us>(n)));
}
template <int Us>
constexpr int OwnSquare(int file, int n) {
  return OwnRankIndex<Us>(n) * 8 + file;
}

// File f (0 = a) on every rank: bit 7 - f of each rank's byte.
constexpr SquareSet FileSet(int f) { return SquareSet{0x0101010101010101} << (7 - f); }
constexpr SquareSet FileA = FileSet(0);
constexpr SquareSet FileH = FileSet(7);
