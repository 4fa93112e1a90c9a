// Setting up the starting position and starting the game history afresh.
#pragma once

#include "board/board.h"

// The starting position and a fresh game: tables' masks, pieces, rights,
// keys, material, move lists, hash and null-move modes, and (through
// ResetGameExtras) everything above the board that a new game resets. The
// history itself is left alone; the new command follows with ResetHistory.
void NewGame();

// Starts the game history at the current position. Every position setter
// calls it last. A position that fails PositionIsValid is reported.
void ResetHistory();

// Whether the current position can be played from: one king per side, the
// side not to move not in check, the en-passant square behind a pawn that
// could just have stepped twice, and every castling right backed by its king
// and rook on their home squares.
bool PositionIsValid();

// Runs PositionIsValid; on failure ends the game (GameOver) and tells the
// user. Returns whether the position is valid.
bool CheckBoard();

// The game phase from the material on the board: 1 with all the pieces, 8
// with bare kings (more material than at the start, after promotions, gives
// values below 1).
int PhaseOfMaterial();
