// Playing levels for people: a strength in Elo from 800 to the program's
// full strength. A level searches less (a node budget per move) and picks
// among the best few root moves of a several-variation search, a worse one
// the less likely the more it loses; the temperature of that choice and the
// budget come from the calibrated table (search/strength_table.h). It runs
// whichever search style is active: it only sets the search's limits and
// reads the variations it found.
//
// The level guards two things a person of any strength sees: a mate in one
// for itself is always played, and above 1200 it never leaves a mate in one
// for the opponent. It spends a plausible share of its clock on a move
// rather than answering at once. The book is used as at full strength;
// pondering searches within the level's budget; analysis and test suites
// run at full strength. A level searches with the style its table was
// calibrated on, whichever style full strength uses.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "search/search_thread.h"
#include "search/strength_table.h"

inline constexpr int StrengthFloor = 800;
// Above this a level never leaves a mate in one for the opponent.
inline constexpr int MateGuardElo = 1200;

// The top of the range: the Elo of full strength, the table's last row.
constexpr int StrengthTop() { return StrengthTable[sizeof StrengthTable / sizeof StrengthTable[0] - 1].elo; }

// The level in Elo, 0 at full strength (the default).
inline int StrengthElo = 0;

// Sets the level, or full strength with 0. False, and nothing changes,
// for an Elo outside StrengthFloor..StrengthTop().
bool SetStrength(int elo);

// The settings of a level: a row of the table, or between two rows the
// node budget geometrically and the rest linearly in between.
StrengthRow StrengthSettings(int elo);

// The level's choices come from a generator seeded from the clock; a
// fixed seed makes them repeat (tests).
void SeedStrength(std::uint64_t seed);
// A number in [0, 1) from that generator.
double StrengthUniform();

struct LevelCandidate {
  Move move;
  int score;  // from the mover's side, as the search returned it
};

// The candidate a level plays: the first is the best; one more than maxLoss
// below it is never chosen, the others with a weight that falls by e with
// every `temperature` centipawns they lose (temperature 0: the best).
// `uniform` in [0, 1) draws from that distribution.
int ChooseCandidate(const LevelCandidate* candidates, int count, const StrengthRow& row, double uniform);

// The seconds a level spends on a move of the search about to end: a share
// of the budget the clock gives it, 0 when no clock ends the search.
double PlausibleSeconds(double uniform);

// The hooks of Iterate. LevelSearchWanted: this search plays at the level
// (a level is set and the search is neither analysis nor a test suite).
// BeginLevelSearch sets the limits, after the book had its say;
// LevelIterationDone, after every iteration, keeps what a finished one
// found and tells whether another is wanted; FinishLevelSearch, once the
// search has stopped, chooses RootMove (and RootScore) and waits out the
// rest of a plausible thinking time, watching the input as the search does.
bool LevelSearchWanted();
void BeginLevelSearch();
bool LevelIterationDone(const SearchThread& t, int score);
void FinishLevelSearch(int legalMoves);

// For its lifetime, when `active`, the search uses the style the table was
// calibrated on. Made before the search state is reset, so that the state
// of that style is the one made fresh.
class LevelStyleScope {
 public:
  explicit LevelStyleScope(bool active);
  ~LevelStyleScope();
  LevelStyleScope(const LevelStyleScope&) = delete;
  LevelStyleScope& operator=(const LevelStyleScope&) = delete;

 private:
  bool swapped_ = false;
  SearchStyle saved_;
};
