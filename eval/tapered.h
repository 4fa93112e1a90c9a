// The tapered evaluation of the modern search style: every term a
// middle-game and an end-game weight from one table (eval/tapered_layout.h),
// blended by the phase the pieces on the board give. The special endings,
// the draw rules, the opposite bishops and the lead that cannot mate are
// the classic evaluation's own, called, not repeated.
//
// Its working state is on the stack or thread_local (the pawn cache), like
// the board it reads: each searching thread evaluates its own position.
#pragma once

#include <array>
#include <cstdint>

#include "eval/tapered_layout.h"

// Centipawns for the side to move, the whole score (no lazy exits).
int EvaluateTapered();

// How the evaluation of the current position uses the weights, for the
// tuner: the score is, in White's view,
//   sum over i of uses[i] * (mg_i * phase + eg_i * (TaperedPhaseMax - phase)) / TaperedPhaseMax,
// halved when `halved`, and 0 when it favours a side that cannot win.
struct TaperedTrace {
  std::array<std::int16_t, TaperedPairCount> uses;  // White's uses minus Black's
  int phase;
  bool halved;
  bool canWin[2];
};

// Fills the trace; false (trace undefined) when the position is scored
// outside the linear form: a drawn position or one of the special endings.
bool TraceTapered(TaperedTrace& trace);

// The score a trace gives with the weights `w` (a pair per weight, as the
// struct's flat array), White's view: what the tuner fits.
double TracedScore(const TaperedTrace& trace, const double* w);
