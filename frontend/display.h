// The text displays of the front end besides the board diagram (which is
// DrawBoard in notation/diagram.h): move lists, the game so far, pin grids.
#pragma once

#include "board/board.h"

// The moves of the list of `ply` with their SAN and exchange values, five to
// a line. The list of ply + 1 is used as scratch.
void ListPlyMoves(int ply);

// The moves of the game in two columns, numbered by full moves; a game set
// up with Black to move starts with an empty White column.
void ListGameMoves();

// A set of squares as an 8 x 8 grid of "1 " and ". ", rank 8 first.
void ShowPinned(SquareSet set);
