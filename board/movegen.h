// Move generation for the side to move.
//
// A generator called for ply p appends to the list of ply p, which runs from
// PlyList[p] to PlyList[p + 1]: it writes from PlyList[p + 1] on and moves
// PlyList[p + 1] past its last move. Set PlyList[p + 1] = PlyList[p] first
// for a fresh list; without that a second generator extends the list (the
// search lists captures first and quiet moves after them).
//
// The order of the moves is fixed, because the notation's disambiguation and
// the book's move choice depend on it: pieces first (knights, king, bishops,
// rooks, queens; each kind by ascending square, each piece's targets
// ascending), then pawns (single steps, double steps, captures towards the a
// file, captures towards the h file), then castling (king side first).
//
// Only GenerateEvasions gives legal moves; the other lists may leave the
// mover's king attacked, which the search tests after making a move and
// RemoveIllegalMoves filters out for the callers that need a legal list.
#pragma once

#include "board/board.h"

void GenerateMoves(int ply);     // every pseudo-legal move
void GenerateCaptures(int ply);  // captures, en passant and every promotion
void GenerateQuiet(int ply);     // the rest, castling included

// The legal moves out of check; only meaningful when the side to move is in
// check (the list is empty otherwise).
void GenerateEvasions(int ply);

// Drops from the list of ply p every move that leaves the mover's king
// attacked. A dropped move's place is taken by the list's last entry.
void RemoveIllegalMoves(int ply);

// Whether a stored move word (hash move, killer, hint) can be played on the
// current position: it fits a piece of the side to move as the generators
// would write it. Legality is not tested.
bool IsPseudoLegal(Move m);

// Whether a stored move word can be played and leaves the mover's king safe:
// IsPseudoLegal, then the move is made, tested and taken back.
bool IsLegalMove(Move m);

// The move as from- and to-square and promotion letter (e2e4, e7e8Q; e7e8q in
// engine mode, as the protocol wants). The text lives in one static buffer
// that the next call overwrites.
const char* MoveToCoord(Move m);
