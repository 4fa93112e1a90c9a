// Endings the evaluation knows well enough to score directly: king and pawn
// against king, and a lone king against pieces (with the bishop-and-knight
// mate as its own case).
#pragma once

#include <array>

#include "board/board.h"

// Closeness to the centre by square: 0 in the corners, 48 on d4-e5. A lone
// king is driven away from the centre; an ending king is drawn towards it.
inline constexpr std::array<int, 64> CentreScore = {
    0,  6,  12, 18, 18, 12, 6,  0,   // rank 1
    6,  12, 18, 24, 24, 18, 12, 6,   //
    12, 18, 24, 32, 32, 24, 18, 12,  //
    18, 24, 32, 48, 48, 32, 24, 18,  //
    18, 24, 32, 48, 48, 32, 24, 18,  //
    12, 18, 24, 32, 32, 24, 18, 12,  //
    6,  12, 18, 24, 24, 18, 12, 6,   //
    0,  6,  12, 18, 18, 12, 6,  0};  // rank 8

// Bishop and knight mate only in a corner of the bishop's colour. Seen from
// a dark-squared bishop the table is 0 in the dark corners a1 and h8 and
// largest in the light ones, a8 and h1; for a light-squared bishop the lone
// king's square is mirrored to the other file before the look-up.
inline constexpr std::array<int, 64> KbnkCornerScore = {
    0,  10, 20, 30, 40, 50, 60, 70,  // rank 1
    10, 20, 30, 40, 50, 60, 70, 60,  //
    20, 30, 40, 50, 60, 70, 60, 50,  //
    30, 40, 50, 60, 70, 60, 50, 40,  //
    40, 50, 60, 70, 60, 50, 40, 30,  //
    50, 60, 70, 60, 50, 40, 30, 20,  //
    60, 70, 60, 50, 40, 30, 20, 10,  //
    70, 60, 50, 40, 30, 20, 10, 0};  // rank 8

// Light squares are those of a8 and h1: file plus rank is odd.
inline constexpr bool IsLightSquare(int square) { return ((FileOf(square) + RankOf(square)) & 1) != 0; }

// King and one pawn against king, for the side `side`: 100 plus the king's
// advance and twice the passed-pawn value when the pawn wins, 0 when the
// defending king holds the draw. Positive is good for `side`.
int ScoreKPK(int side);

// The colour `loser` has nothing but its king and the other colour no pawns:
// the material balance plus a term that drives the lone king to the edge and
// brings the winning king close. For `side`, the side to move. 0 when the
// other colour has less than a rook's worth (a minor piece or nothing),
// since that can never mate.
int ScoreBareKing(int side, int loser);

// King, bishop and knight against king: as ScoreBareKing, but the lone king
// is driven to a corner of the bishop's colour.
int ScoreKBNK(int side, int loser);
