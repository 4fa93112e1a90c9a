// The board diagram that follows moves and position commands. The move
// parser, the PGN reader and the search show it too, so it lives with the
// notation, below every one of them.
#pragma once

// Writes the side to move, the castling rights, the en-passant square and
// the eight ranks to LogStream.
void DrawBoard();
