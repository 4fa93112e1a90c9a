// The root search of one iteration and the thinking output.
#pragma once

#include "board/board.h"
#include "search/search_thread.h"

// Searches every move of the root list (ply 1) to `depth` inside (alpha,
// beta), best-scored first, and leaves each move's result in its entry so
// the next iteration tries them in this order. Returns the best score; the
// best move is in t.bestMove and, for the main thread, in RootMove, which
// the main thread also reports in thinking lines as it finds it.
int RootSearch(SearchThread& t, int depth, int alpha, int beta);

// One line of thinking output of the main thread's search for RootMove and
// `score` (the move argument is not shown); its nodes are those of all
// threads. Markers: '&' new best move inside an iteration, '+' fail high,
// '-' fail low, '.' iteration finished.
void PrintThinkingLine(Move move, int score, char marker);
