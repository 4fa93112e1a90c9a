// Positions as EPD and FEN lines.
#pragma once

// The "bm" (best move) and "id" operations of the last line read; emptied
// whenever a line's four position fields have been read.
inline char EpdBestMove[64];
inline char EpdId[32];

// Sets up the position from a line: piece placement, side to move, castling
// rights and en-passant square, then optional operations (the two FEN
// counters may stand in their place; they are not read). Returns 0 when the
// four fields were read, 1 on a format error. The history is not touched:
// callers follow with ResetHistory. A position that makes no sense as chess
// (no king, two kings, the side not to move in check) is still set up, for
// CheckBoard to report.
int ReadEpdLine(const char* line);
