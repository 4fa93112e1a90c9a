// The search below the horizon: captures (and, in check, every evasion)
// until the position is quiet enough for the static evaluation.
#pragma once

// Fail-soft score of the current position for the side to move, at `ply`
// from the root, inside (alpha, beta). The side may stand pat on the static
// score unless it is in check.
int QuiescenceSearch(int ply, int alpha, int beta);
