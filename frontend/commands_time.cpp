// The engine's side, its search depth and its time, and the two search
// switches: go, depth, level, st, time, hash and null.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "board/board.h"
#include "board/engine_state.h"
#include "board/setup.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "frontend/settings.h"
#include "search/iterate.h"
#include "search/time_control.h"

namespace {

// The number at the start of the text (base 10), 0 when there is none;
// numbers beyond the range of an int are held at its ends.
int LeadingNumber(const char* text) {
  errno = 0;
  long value = std::strtol(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// "on" and "off" switch a mode bit; anything else leaves it as it is.
void SwitchMode(std::uint32_t bit) {
  if (SameWord(CmdArg, "off")) ClearMode(bit);
  else if (SameWord(CmdArg, "on")) SetMode(bit);
}

const char* OnOff(std::uint32_t bit) { return IsSet(bit) ? "on" : "off"; }

// Moves still to be made in the current period of a control of `perControl`
// moves, after `played` moves of each side. A control set late in the game
// starts counting in the period the game is in, not below zero.
int MovesToControl(int perControl, int played) {
  if (perControl > 0 && played >= perControl) played %= perControl;
  return perControl - played;
}

// The fields of a level command as read, before they are taken.
struct LevelFields {
  int moves;
  float minutes;
  int increment;
};

// MOVES MINUTES INCREMENT; a field that does not match leaves its setting
// and the following ones as they were. Graphical front ends write the
// minutes as minutes:seconds ("level 0 0:30 0" is a game in 30 seconds).
LevelFields ReadLevelFields(const char* text) {
  LevelFields f{TCMove, TcMinutes, TimeIncrement};
  int used = 0;
  if (std::sscanf(text, "%d%n", &f.moves, &used) != 1) return f;
  text += used;
  if (std::sscanf(text, "%f%n", &f.minutes, &used) != 1) return f;
  text += used;
  int seconds = 0;
  if (*text == ':' && std::sscanf(text + 1, "%d%n", &seconds, &used) == 1) {
    f.minutes += seconds / 60.0f;
    text += 1 + used;
  }
  std::sscanf(text, "%d", &f.increment);
  return f;
}

// A time control that a game can be played under: no negative or
// non-finite field, and nothing beyond what any game could use (a year
// on the clock, a thousand moves per control, a day of increment). Anything
// else would give budgets that never end a search, or none at all.
bool PlayableLevel(const LevelFields& f) {
  if (f.moves < 0 || f.moves > 1000) return false;
  if (!std::isfinite(f.minutes) || f.minutes < 0 || f.minutes > 525600) return false;
  if (f.increment < 0 || f.increment > 86400) return false;
  return f.minutes > 0 || f.increment > 0;
}

void RefuseTimeControl(const char* command) {
  if (IsSet(EngineMode)) std::printf("Error (bad time control): %s %s\n", command, CmdArg);
  else std::printf("Invalid time control: %s %s\n", command, CmdArg);
  std::fflush(stdout);
}

}  // namespace

void GoCommand() {
  PonderWaitsForMove = false;
  if (PositionRefused) {
    std::printf("Error (illegal position): go\n");
    std::fflush(stdout);
    return;
  }
  ComputerColour = Board.sideToMove;
  SetMode(ThinkPending);
  ClearMode(ForceMode | TimeUp | GameOver);
}

// depth N: every search goes N plies deep, whatever the clock says. A
// negative depth means none, as 0 does.
void DepthCommand() {
  const int depth = LeadingNumber(CmdArg);
  DepthLimit = depth > 0 ? depth : 0;
  DepthUnderClock = false;
  if (!IsSet(EngineMode)) std::printf("Search to a depth of %d\n", DepthLimit);
}

// sd N, the front end's depth limit: searches stop at N plies, and earlier
// when the time control says so.
void SdCommand() {
  const int depth = LeadingNumber(CmdArg);
  DepthLimit = depth > 0 ? depth : 0;
  DepthUnderClock = true;
}

// level MOVES MINUTES INCREMENT: a conventional control (MOVES 0 is sudden
// death, MINUTES 0 a pure increment). Fields that do not read as numbers
// keep their values, and so do the ones after them.
void LevelCommand() {
  const LevelFields f = ReadLevelFields(CmdArg);
  if (!PlayableLevel(f)) return RefuseTimeControl("level");
  if (!DepthUnderClock) DepthLimit = 0;  // a front end's sd limit goes with any time control
  TCMove = f.moves;
  TcMinutes = f.minutes;
  TimeIncrement = f.increment;
  FixedMoveSeconds = 0;
  IncrementOnly = TcMinutes == 0;
  const bool engine = IsSet(EngineMode);
  if (TCMove == 0) {
    TCMove = 35;
    if (!engine) std::printf("TCMove = %d\n", 35);
    NoMoveCount = true;
  } else {
    NoMoveCount = false;
  }
  SetMode(ClockControl);
  if (TcMinutes == 0) {
    MoveBudget = static_cast<float>(TimeIncrement * 0.5);
    if (!engine) std::printf("Fischer increment of %d seconds\n", TimeIncrement);
    return;
  }
  const float seconds = TcMinutes * 60;
  TimeLimit[White] = TimeLimit[Black] = seconds;
  MoveLimit[White] = MoveLimit[Black] = MovesToControl(TCMove, (HistoryTop + 1) / 2);
  if (!engine) {
    std::printf("Time Control: %d moves in %.2f secs\n", MoveLimit[White], seconds);
    std::printf("Fischer increment of %d seconds\n", TimeIncrement);
  }
}

// st SECONDS: a fixed time per move.
void StCommand() {
  int seconds = TimeIncrement;
  std::sscanf(CmdArg, "%d", &seconds);
  if (seconds < 0 || seconds > 86400) return RefuseTimeControl("st");
  TimeIncrement = seconds;
  FixedMoveSeconds = static_cast<float>(seconds);
  MoveBudget = static_cast<float>(TimeIncrement * 0.9);
  NoMoveCount = false;
  ClearMode(ClockControl);
}

namespace {

// The colour the engine plays next. The protocol's clocks belong to the
// colours: time is the clock of the colour the engine plays, otim the other.
// Before go (in force mode) that is the side to move, which go hands to the
// engine; otherwise the engine waits for the opponent's move and plays the
// colour it was given.
int EngineClockColour() { return IsSet(ForceMode) ? Board.sideToMove : ComputerColour; }

}  // namespace

// time CENTISECONDS: the engine's own clock as the interface keeps it.
void TimeCommand() {
  TimeLimit[EngineClockColour()] = static_cast<float>(LeadingNumber(CmdArg) * 0.01);
  ClockReported = true;
}

// otim CENTISECONDS: the opponent's clock.
void OtimCommand() { TimeLimit[EngineClockColour() ^ 1] = static_cast<float>(LeadingNumber(CmdArg) * 0.01); }

void HashCommand() {
  SwitchMode(HashOn);
  std::printf("Hashing %s\n", OnOff(HashOn));
}

void NullCommand() {
  SwitchMode(NullMoveOn);
  std::printf("Null moves %s\n", OnOff(NullMoveOn));
}
