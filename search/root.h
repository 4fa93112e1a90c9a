// The root search of one iteration and the thinking output.
#pragma once

#include "board/board.h"

inline int IterationBest;      // best root score of the iteration in progress, NoScore before the first
inline int LastRootMoveScore;  // result of the root move searched last

// Searches every move of the root list (ply 1) to `depth` inside (alpha,
// beta), best-scored first, and leaves each move's result in its entry so
// the next iteration tries them in this order. Returns the best score; the
// best move is in RootMove.
int RootSearch(int depth, int alpha, int beta);

// One line of thinking output for RootMove and `score` (the move argument is
// not shown). Markers: '&' new best move inside an iteration, '+' fail high,
// '-' fail low, '.' iteration finished.
void PrintThinkingLine(Move move, int score, char marker);
