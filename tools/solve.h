// Solving a suite of test positions: the engine searches every position of
// an EPD file and the move it plays is compared with the listed best moves.
#pragma once

// Whether the engine's SAN matches one of the listed best moves: the SAN
// must equal the start of one word of the list, so a listed "Qh5+" accepts
// the engine's "Qh5" (the check sign is the suite's, not part of the move).
bool MatchesBestMove(const char* san, const char* bestMoves);

// The solve and solveepd commands.
void SolveFile(const char* fileName);
