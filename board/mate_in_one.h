// Mates one move deep, found by trying every legal move: what a player of
// any strength sees, whatever a shallow search missed. Used by the playing
// levels, which search too little to be trusted with them.
#pragma once

#include "board/board.h"

// A legal move of the side to move that mates at once, or 0. The moves are
// listed at `ply` and the replies at the plies above it, so every list
// below `ply` is left alone.
Move MateInOne(int ply);

// Whether, after the legal move `move` of the side to move, the opponent
// has a mate in one. The replies are listed from `ply` up.
bool AllowsMateInOne(Move move, int ply);
