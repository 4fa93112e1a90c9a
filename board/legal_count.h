// The number of legal moves of the current position, found without making
// the moves: what perft needs at its last ply, where the moves themselves
// are never looked at again.
#pragma once

#include "board/board.h"

// The number of moves of the side to move that leave its king safe: the
// length of the list GenerateMoves then RemoveIllegalMoves would leave. The
// list of ply p (from PlyList[p] on) serves as scratch space for the rare
// positions that are counted move by move (in check, en passant, a side
// without its king).
int CountLegalMoves(int ply);
