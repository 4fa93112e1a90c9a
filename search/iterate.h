// Iterative deepening: the one entry through which the engine thinks.
#pragma once

#include "board/board.h"

inline int ComputerColour = Black;  // the colour the engine plays
inline int SearchSide = White;      // side to move when the last Iterate began
inline Move RootMove;               // best move so far; also the book or single move
inline int OutOfBookCount;          // searches in a row without a book move
