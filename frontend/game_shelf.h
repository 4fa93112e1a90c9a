// The game record kept aside while the white and black commands hand the
// move to the other side.
//
// Older front ends switch the engine's colour with "black ... white ... go":
// two changes of the side to move without a move, which start the game
// afresh from the position each time. The record of the moves is put on a
// shelf at the first change and comes back at the second, when the position
// is again the one it leads to, so that undo and the moves that follow still
// find the game.
#pragma once

// Keeps the current position and its game record. The next change of the
// side to move may bring them back.
void ShelveGame();

// Records the current position as the one the shelved game was changed
// into; called once the side to move has changed.
void MarkShelvedPosition();

// When the current position is the one the shelved game was changed into
// (no move and no new position in between) and `side` is the side that was
// to move in the shelved game, puts the shelved position and record back and
// returns true.
bool RestoreShelvedGame(int side);

// Forgets the shelf: a new game or position has begun.
void DropShelvedGame();
