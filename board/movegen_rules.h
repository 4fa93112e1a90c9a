// The pawn geometry and the castling rules the generators share with the
// legal-move counter, so that both read one definition of what a pawn or a
// castling move may do.
#pragma once

#include "board/board.h"
#include "board/tables.h"

// Per colour: the pawn step as a square offset and as a set shift, the
// capture shifts with the file that would wrap round masked off, the rank a
// pawn reaches by its first step from the starting rank, and the promotion
// rank.
template <int Side>
struct PawnGeometry {
  static constexpr int Forward = Side == White ? 8 : -8;
  static constexpr SquareSet Ahead(SquareSet s) { return Side == White ? s >> 8 : s << 8; }
  // Captures with offset 7 (White to = from + 7, Black to = from - 7) and 9.
  static constexpr int Offset7 = Side == White ? 7 : -7;
  static constexpr int Offset9 = Side == White ? 9 : -9;
  static SquareSet Capture7(SquareSet p) {
    return Side == White ? (p & ~FileMask[0]) >> 7 : (p & ~FileMask[7]) << 7;
  }
  static SquareSet Capture9(SquareSet p) {
    return Side == White ? (p & ~FileMask[7]) >> 9 : (p & ~FileMask[0]) << 9;
  }
  static SquareSet DoubleStepRank() { return RankMask[Side == White ? 2 : 5]; }
  static SquareSet LastRank() { return RankMask[Side == White ? 7 : 0]; }
};

// Castling needs the right, king and rook at home, the squares between them
// empty, and the king's square, the one it crosses and the one it lands on
// safe. The king's presence is tested as well as the rook's, so a right left
// over in a position set up from text can never move a king that is not there.
struct CastleRule {
  int right, king, rook;
  SquareSet mustBeEmpty;
  int safe[3];
  Move word;
};
inline constexpr CastleRule CastleRules[2][2] = {
    {{WhiteKingside, 4, 7, SquareBitOf(5) | SquareBitOf(6), {4, 5, 6}, 0x200106},
     {WhiteQueenside, 4, 0, SquareBitOf(3) | SquareBitOf(2) | SquareBitOf(1), {4, 3, 2}, 0x200102}},
    {{BlackKingside, 60, 63, SquareBitOf(61) | SquareBitOf(62), {60, 61, 62}, 0x200f3e},
     {BlackQueenside, 60, 56, SquareBitOf(59) | SquareBitOf(58) | SquareBitOf(57), {60, 59, 58}, 0x200f3a}}};

