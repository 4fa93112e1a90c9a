// A new game and a new position also reset state that lives above the board:
// the search's time budget and depth limit, the transposition and pawn
// tables, the book counter, the PGN header of the game, the prompt. The board
// calls these at the end of NewGame and ResetHistory; the front end, which
// knows every subsystem, defines them.
#pragma once

void ResetGameExtras();     // the game-wide part of NewGame
void ResetHistoryExtras();  // the part of ResetHistory above the board
