// The clocks and the time budget of the engine's searches. The commands
// level, st, time and depth set them; Iterate reads and charges them.
#pragma once

#include <chrono>

inline float TimeLimit[2];      // seconds left on each colour's clock
inline int MoveLimit[2];        // moves each colour must make before the next control
inline int TCMove;              // moves per control (35 when the control has none)
inline float TcMinutes;         // minutes per control, as level gave them
inline int TimeIncrement;       // seconds added after each engine move; st's seconds too
inline bool NoMoveCount;        // the control has no move count (sudden death)
inline bool IncrementOnly;      // the control gives no time but the increment (level M 0 INC)
inline float FixedMoveSeconds;  // st's seconds per move, 0 under any other control
inline float MoveBudget = 5.0f; // seconds the current search may normally use
inline float HardBudget;        // 4 x MoveBudget, the absolute limit, within the clock
inline int DepthLimit;          // fixed search depth in plies; 0 means none
inline bool DepthUnderClock;    // the depth limit came from sd: the clock still ends searches
inline bool ClockReported;      // a front end's time command has set the engine's clock
// Moves of each colour since the game or position began (new, setboard)
// that the game record no longer holds, because white or black started it
// afresh; the front end counts them towards the time control.
inline int MovesBeforeHistory[2];

inline double SearchStart;  // when the current Iterate began, in ClockSeconds
inline double ElapsedTime;  // seconds since SearchStart, refreshed as the search goes

// Seconds on a clock that never jumps (a changed system time must not stop
// or prolong a search), with microsecond resolution.
inline double ClockSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The normal budget of a search under a conventional time control, for a
// clock of `timeLeft` seconds and `movesLeft` moves to the next control:
// an even share of the clock less a safety reserve, less again in sudden
// death, more for the first searches after the book. With no move count to
// go by (a clock set by time commands before any control gave the moves, or
// a count used up), the clock is shared as if a whole control of
// `movesPerControl` moves (35 when that is not positive either) lay ahead,
// so the budget never becomes infinite or negative, nor the whole clock.
// The increment rule is applied by the caller.
inline float ClockShare(float timeLeft, int movesLeft, int movesPerControl, bool noMoveCount, int outOfBookCount) {
  const int moves = movesLeft >= 1 ? movesLeft : movesPerControl >= 1 ? movesPerControl : 35;
  float budget = static_cast<float>((timeLeft - 2.0) / moves * 0.95);
  if (noMoveCount) budget = static_cast<float>(budget * 0.92);
  if (outOfBookCount <= 3) budget = static_cast<float>(budget * 1.5);
  return budget;
}

// What a search may take of a clock of `timeLeft` seconds: all but a
// reserve of max(0.5 s, 5 %) for the answer to reach the front end and for
// the next moves; on a clock that holds less, a quarter of it, and when it
// shows nothing at all a moment to answer in.
inline float UsableClock(float timeLeft) {
  const float reserve = timeLeft * 0.05f > 0.5f ? timeLeft * 0.05f : 0.5f;
  float usable = timeLeft - reserve;
  if (usable < timeLeft * 0.25f) usable = timeLeft * 0.25f;
  return usable > 0.02f ? usable : 0.02f;
}

// st N is exact for a front end: a search ends before N seconds are up,
// with max(0.1 s, 5 %) to spare for the move to reach it.
inline float FixedMoveLimit(float seconds) {
  const float reserve = seconds * 0.05f > 0.1f ? seconds * 0.05f : 0.1f;
  return seconds - reserve > 0.02f ? seconds - reserve : 0.02f;
}
