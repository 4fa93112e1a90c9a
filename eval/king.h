// King safety and development.
#pragma once

#include <array>

#include "board/board.h"

// Where the king wants to stand in the middle game: in a corner behind its
// pawns, never in the middle. One table serves both colours (it reads the
// same from either side).
inline constexpr std::array<int, 64> KingMiddleScore = {
    24, 24, 24, 16, 16, 0,  32, 32,  // rank 1
    24, 20, 16, 12, 12, 16, 20, 24,  //
    16, 12, 8,  4,  4,  8,  12, 16,  //
    12, 8,  4,  0,  0,  4,  8,  12,  //
    12, 8,  4,  0,  0,  4,  8,  12,  //
    16, 12, 8,  4,  4,  8,  12, 16,  //
    24, 20, 16, 12, 12, 16, 20, 24,  //
    24, 24, 24, 16, 16, 0,  32, 32};  // rank 8

// By the number of own pawns on the second rank next to the king. More than
// three cannot stand there; the table continues for safety of the index.
inline constexpr int PawnShieldScore[9] = {-60, -30, 0, 5, 30, 30, 30, 30, 30};

// The share of the middle-game king score that counts, in eighths, by Phase:
// king safety fades as material comes off.
inline constexpr int KingSafetyScale[9] = {7, 8, 8, 7, 6, 5, 4, 2, 0};

// The king of `us`: shelter in the middle game, centralisation and nearness
// to the pawns in the ending. Reads WeakPawns, so it runs after ScorePawns of
// both colours.
int ScoreKing(int us);

// ScoreKing(side) - ScoreKing(side ^ 1).
int KingBalance(int side);

// Opening development of `us`: minor pieces at home, castling not yet done,
// early rook and queen moves, pieces and pawns moved more than once.
int ScoreDevelopment(int us);

// ScoreDevelopment(side) - ScoreDevelopment(side ^ 1), as the evaluation
// adds it.
int DevelopmentBalance(int side);
