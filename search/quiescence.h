// The search below the horizon: captures (and, in check, every evasion)
// until the position is quiet enough for the static evaluation.
#pragma once

#include "search/search_thread.h"

// Fail-soft score of the current position for the side to move, at `ply`
// from the root, inside (alpha, beta). The side may stand pat on the static
// score unless it is in check.
int QuiescenceSearch(SearchThread& t, int ply, int alpha, int beta);
