// The static evaluation: material, a few endings known exactly, and the
// positional terms of pawns, pieces, king safety and development, with lazy
// exits whose margins are learned during the search.
//
// The evaluation's working words (the margins, the sets and counts of the
// position being evaluated, the counters) are thread_local like the board
// they describe: each searching thread evaluates its own position.
#pragma once

#include <cstdint>

#include "board/board.h"

// Score in centipawns for the side to move; exact only inside (alpha, beta).
int EvaluatePosition(int alpha, int beta);

// A draw by the fifty-move rule or by insufficient material.
bool IsDrawnPosition();

// Margins of the two lazy tests, per colour. Iterate sets them to 150 at the
// start of every search; they only grow as larger positional swings are seen.
inline thread_local int Lazy[2];          // largest second-stage score seen so far
inline thread_local int MaxPosnScore[2];  // largest total positional score seen so far

inline thread_local SquareSet NonPawnSet[2];  // knights, bishops, rooks and queens of each colour

// Pawns and other men on the board when the current search started.
inline thread_local std::int16_t RootPawnCount;
inline thread_local std::int16_t RootPieceCount;

inline thread_local long EvalCount;      // evaluations past the special endings
inline thread_local long FullEvalCount;  // evaluations that ran the second stage
