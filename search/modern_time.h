// How long the modern search thinks under a game clock.
//
// The clock's share for the move (MoveBudget, from the time control) is the
// base. No new iteration starts once about two thirds of it, scaled, are
// spent: an iteration costs about as much as all before it together, so one
// begun later would rarely finish. The scale is smaller when the best move has
// stayed the same for several iterations (the search is sure) and larger
// when it just changed or the score fell (the search is in trouble and time
// may save the game). Inside an iteration the search stops at twice the
// base, and only past that, up to the hard budget, when the iteration is
// going worse than the last. Both stay within the clock's reserve, as
// LimitBudgetsByClock made them.
//
// Searches without a clock (a fixed time per move, a depth, a node count,
// analysis) keep the classic rules: they have no time to save.
#pragma once

#include "board/board.h"

// Before the first iteration: whether the clock manages this search; the
// base is taken from MoveBudget, which the search's own stop then replaces.
void ModernTimeBegin();

// Whether the modern rules below decide this search's time.
bool ModernTimeManaged();

// After each completed iteration: whether to stop now, given its score and
// best move.
bool ModernTimeAfterIteration(int score, Move best, int depth);

// After the search: MoveBudget as it was before (a fixed time per move keeps
// it from search to search).
void ModernTimeEnd();
