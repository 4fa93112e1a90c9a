// Pawn structure: placement, passed, doubled, isolated and backward pawns,
// and a few patterns that depend on the kings and pieces as well.
#pragma once

#include "board/board.h"

// Left by ScorePawns for its colour, read by the king and piece terms.
inline thread_local SquareSet PassedPawns[2];  // no enemy pawn ahead on its file or beside, no own pawn ahead
inline thread_local SquareSet WeakPawns[2];    // isolated and backward pawns

// Placement by square, a1 first. The centre pawns are wanted forward, the
// wing pawns left at home in front of the king.
inline constexpr int PawnSquareScore[2][64] = {
    {0,  0,  0,  0,   0,   0,  0,  0,    // White, rank 1
     5,  5,  5,  -10, -10, 5,  5,  5,    //
     -2, -2, -2, 6,   6,   -2, -2, -2,   //
     0,  0,  0,  25,  25,  0,  0,  0,    //
     2,  2,  12, 16,  16,  12, 2,  2,    //
     4,  4,  12, 16,  16,  12, 4,  4,    //
     4,  4,  12, 16,  16,  12, 4,  4,    //
     0,  0,  0,  0,   0,   0,  0,  0},   // rank 8
    {0,  0,  0,  0,   0,   0,  0,  0,    // Black, rank 1
     4,  4,  12, 16,  16,  12, 4,  4,    //
     4,  4,  12, 16,  16,  12, 4,  4,    //
     2,  2,  12, 16,  16,  12, 2,  2,    //
     0,  0,  0,  25,  25,  0,  0,  0,    //
     -2, -2, -2, 6,   6,   -2, -2, -2,   //
     5,  5,  5,  -10, -10, 5,  5,  5,    //
     0,  0,  0,  0,   0,   0,  0,  0}};  // rank 8

// Worth of a passed pawn by colour and rank (rank 1 first); the pawn term
// scales it by the phase, the king-and-pawn ending doubles it.
inline constexpr int PassedPawnScore[2][8] = {{0, 48, 48, 120, 144, 192, 240, 0},
                                              {0, 240, 192, 144, 120, 48, 48, 0}};

// Penalty for each isolated pawn by file, [1] when the opponent has no pawn
// on that file (the pawn stands on a half-open file, open to attack by rooks),
// [0] when it has one.
inline constexpr int IsolatedPenalty[2][8] = {{8, 10, 12, 14, 14, 12, 10, 8},
                                             {22, 24, 26, 28, 28, 26, 24, 22}};

// The pawns of `us`, larger is better for `us`. Sets PassedPawns[us] and
// WeakPawns[us]; needs Phase to be current. The part that depends on the
// pawns and the phase alone comes from the pawn hash when it can.
int ScorePawns(int us);

// ScorePawns(side) - ScorePawns(side ^ 1), the side's own pawns first.
int PawnsBalance(int side);
