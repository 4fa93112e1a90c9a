// The search below the horizon: captures (and, in check, every evasion)
// until the position is quiet enough for the static evaluation.
#pragma once

#include "search/search_thread.h"

// Fail-soft score of the current position for the side to move, at `ply`
// from the root, inside (alpha, beta). The side may stand pat on the static
// score unless it is in check.
int QuiescenceSearch(SearchThread& t, int ply, int alpha, int beta);

// The same for a caller that has already counted the node for the
// selective depth and found the position not drawn and `ply` below MaxPly;
// `inCheck` tells whether the side to move is in check.
int QuiescenceOfLiveNode(SearchThread& t, int ply, int alpha, int beta, bool inCheck);
