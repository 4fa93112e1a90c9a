// The recursive search below the root: fail-soft negamax alpha-beta with
// principal-variation windows, transposition table, null move, futility
// pruning, razoring and extensions of forcing lines.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "search/search_thread.h"

// Node kinds: a principal-variation node is searched with the full window
// and never pruned; the others alternate between 1 and 2 from ply to ply.
enum NodeKind : int { PvNode = 0, CutNode = 1, AllNode = 2 };

// The score of the current position for the side to move, searched `depth`
// plies (plus extensions) deep inside (alpha, beta); `ply` counts from the
// root, which is ply 1. Everything the search writes but the table and the
// position is in `t`, the searching thread's record.
int AlphaBetaSearch(SearchThread& t, int ply, int depth, int alpha, int beta, int nodeKind);

// How many of the positions 4, 6, 8, ... plies back, down to the last
// irreversible move, are the current one (the same side to move).
int RepetitionCount();

// Passing: the side `colour` hands the move to the opponent; nothing moves.
void PlayNullMove(int colour);
// Takes the pass back; `colour` is the side to move after the pass.
void RetractNullMove(int colour);

// Forgets the per-ply state of the last search.
void ClearSearchPlies(SearchThread& t);
