// Setting up the starting position and starting the game history afresh.
#pragma once

#include "board/board.h"
#include "board/snapshot.h"

// The starting position and a fresh game: tables' masks, pieces, rights,
// keys, material, move lists, hash and null-move modes, and (through
// ResetGameExtras) everything above the board that a new game resets. The
// history itself is left alone; the new command follows with ResetHistory.
void NewGame();

// Starts the game history at the current position. Every position setter
// calls it last. A position that fails PositionIsValid is reported.
void ResetHistory();

// What keeps the current position from being played, in a few words ("two
// white kings"), or null when it can be played from: one king per side, no
// pawn on its first or last rank, at most sixteen men a side, the side not to
// move not in check, the en-passant square behind a pawn of the side not to
// move that has just stepped twice past it, and every castling right backed
// by its king and rook on their home squares.
const char* PositionProblem();
bool PositionIsValid();  // PositionProblem() is null

// The position the game history starts from, with its FEN counters
// (board/snapshot.h). A PGN game that does not start from the initial
// position records it in its FEN tag. ResetHistory marks the current
// position as the start.
inline PositionSnapshot GameStart;
void MarkGameStart();

// Set when a position offered by the front end was refused: the program kept
// the game it had, while a graphical front end believes the refused position
// is on the board, so until the next position is set (ResetHistory) the
// engine neither searches nor plays.
inline bool PositionRefused = false;

// Runs PositionIsValid; on failure ends the game (GameOver) and tells the
// user ("Board is wrong!", or under the protocol "tellusererror Illegal
// position"). Returns whether the position is valid.
bool CheckBoard();

// Tells the user that a position offered as text was not set up, and why
// (under the protocol only "tellusererror Illegal position", after which
// PositionRefused holds until a position is set).
void RefusePosition(const char* problem);

// The game phase from the material on the board: 1 with all the pieces, 8
// with bare kings (more material than at the start, after promotions, gives
// values below 1).
int PhaseOfMaterial();
