// Positions as EPD and FEN lines.
#pragma once

#include <string>

// The "bm" (best move) and "id" operations of the last line read; emptied
// whenever a line's four position fields have been read.
inline char EpdBestMove[64];
inline char EpdId[32];

// Sets up the position from a line: piece placement, side to move, castling
// rights and en-passant square, then optional operations or the two FEN
// counters (read into GameStartHalfmoves and GameStartMoveNumber). Returns 0
// when the four fields were read, 1 on a format error. The history is not
// touched: callers follow with ResetHistory. A position that makes no sense
// as chess (no king, two kings, the side not to move in check) is still set
// up; this is the raw reader for tools and tests.
int ReadEpdLine(const char* line);

// What the commands use: sets up the position of the line only when it parses
// and passes the board check (PositionProblem). Otherwise everything stays
// exactly as it was (board, best move and id, counters) and the reason comes
// back in a few words; null on success. The caller follows a success with
// ResetHistory.
const char* SetUpEpdLine(const char* line);

// The current position's first four FEN fields.
std::string PositionFen();
