// The modern search style's root and iteration (search/search_style.h
// chooses it). It shares the board, the move generators, the static
// exchange evaluator, the transposition table and the evaluation with the
// classic search, and has its own node function, quiescence search, move
// order and time rules.
#pragma once

#include "search/search_thread.h"

// One root search of thread t at `depth` inside (alpha, beta): the root list
// (ply 1) in the order of the last iteration, the first move with the full
// window, the rest with a null window. Updates RootMove (main thread),
// t.bestMove and t.iterationBest as the best move changes; stops early when
// the thread is stopped.
int ModernRootSearch(SearchThread& t, int depth, int alpha, int beta);

// Root searches at t.iterDepth in an aspiration window around the last
// iteration's `score`, widened step by step on the side where the result
// fell out until it falls inside. `print` tells the thinking lines of
// fail-highs and fail-lows.
int ModernAspirationSearch(SearchThread& t, int score, bool print);

// Forgets the history, the counter moves and the line of the last search.
void ClearModernState(SearchThread& t);
