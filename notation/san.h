// Moves as text, in both directions: the SAN writer that every display of a
// move uses, and the reader of whatever a person types or a PGN file holds.
#pragma once

#include "board/board.h"

// Receives every SAN text. The longest one, a pawn capture that promotes and
// checks (exd8=Q+), is seven characters; the text lives until the next call
// of MoveToSan, so a caller that keeps it copies it.
inline char SanBuffer[8];

// Writes the SAN of `move`, a move of the side to move, into SanBuffer and
// returns SanBuffer. The list of `ply` must hold the moves of the current
// position: it decides the disambiguation. The list of ply + 1 and the bound
// of ply + 2 are scratch for the mate test. The board and MovesGenerated are
// as they were on return.
const char* MoveToSan(Move move, int ply);

// The legal move of the side to move that `text` names, as the entry of the
// list of ply 1 (which it regenerates: the caller may rely on that list
// afterwards and on no other), or nullptr. An ambiguous text is reported
// with the board and gives nullptr too. The board is never changed.
MoveEntry* ParseMoveText(const char* text);

// ParseMoveText for a caller that only plays the move it gets (the PGN
// scanner building a book): the same answer and the same messages, but the
// list of ply 1 is left holding the pseudo-legal moves, and legality is
// tested only for the moves the text could name. Replaying a game this way
// makes one trial move per move instead of one per listed move.
MoveEntry* ParseMoveTextToPlay(const char* text);

// The first entry of the list of `ply` from `from` to `to` whose promotion
// piece has `promotionLetter` as its letter, in either case; a blank (' ')
// asks for a move without promotion.
MoveEntry* FindListedMove(int ply, int from, int to, char promotionLetter);
