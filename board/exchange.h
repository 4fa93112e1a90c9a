// The static exchange evaluator: what a capture wins or loses once every
// capture and recapture on its square has been played out, cheapest
// attacker first. It reads nothing but the board, so the evaluation and the
// move listing use it without pulling in the search.
#pragma once

#include "board/board.h"

// The material result of the move for the side that makes it. The move is
// not made; the board is unchanged.
int StaticExchange(Move move);
