// The search's reports as info lines: one at each finished iteration and at
// each new best move inside one, a bound when the score fell out of the
// aspiration window, and the root move being searched once a second.
#include <cstdio>
#include <cstring>
#include <string>

#include "board/engine_state.h"
#include "board/movegen.h"
#include "frontend/uci.h"
#include "search/iterate.h"
#include "search/movepick.h"
#include "search/root.h"
#include "search/scores.h"
#include "search/search_limits.h"
#include "search/threads.h"
#include "search/time_control.h"
#include "search/transposition.h"

namespace {

constexpr int MaxPvShown = MaxPly;

Move LastPv[MaxPvShown];
int LastPvLength = 0;
Move LastReportedBest = 0;
bool AnythingReported = false;
double LastCurrMoveTime = 0;

// "cp X" from the side to move's point of view, or "mate N" in moves,
// negative when the side to move is the one mated.
std::string ScoreText(int score) {
  char text[32];
  if (score > MateThreshold) std::snprintf(text, sizeof text, "mate %d", (32769 - score) / 2);
  else if (score < -MateThreshold) std::snprintf(text, sizeof text, "mate -%d", (score + 32769) / 2);
  else std::snprintf(text, sizeof text, "cp %d", score);
  return text;
}

void ReportIteration(int score, char marker) {
  const SearchThread& t = MainSearch;
  if (t.iterationBest == NoScore || RootMove == 0) return;
  const bool several = PvSlotCount > 1;
  // A new best move inside an iteration; the first move of an iteration
  // that stays best is reported when the iteration ends.
  if (marker == '&' && (several || SameMove(RootMove, LastReportedBest))) return;
  // An iteration cut short by the clock or a stop says nothing new.
  if (marker == '.' && IsSet(TimeUp) && AnythingReported) return;

  Move line[MaxPvShown];
  int length = 1;
  line[0] = RootMove;
  if (marker == '.' || marker == '&') length = CollectPrincipalVariation(RootMove, t.iterationBest, line, MaxPvShown);

  const double elapsed = ClockSeconds() - SearchStart;
  const long nodes = NodesOfAllThreads();
  const long nps = elapsed > 0 ? static_cast<long>(nodes / elapsed) : 0;
  std::string pv;
  for (int i = 0; i < length; ++i) {
    pv += ' ';
    pv += MoveToCoord(line[i]);
  }
  const char* bound = marker == '+' ? " lowerbound" : marker == '-' ? " upperbound" : "";
  const int depth = t.iterDepth;
  const int seldepth = t.stats.SelDepth - 1 > depth ? t.stats.SelDepth - 1 : depth;
  UciLine("info depth %d seldepth %d multipv %d score %s%s nodes %ld nps %ld hashfull %d tbhits 0 time %ld pv%s",
          depth, seldepth, PvSlot, ScoreText(score).c_str(), bound, nodes, nps, TableFillPermille(),
          static_cast<long>(elapsed * 1000), pv.c_str());

  if (PvSlot == 1 && marker != '-') {
    std::memcpy(LastPv, line, sizeof(Move) * length);
    LastPvLength = length;
    LastReportedBest = RootMove;
  }
  AnythingReported = true;
}

void ReportRootMove(Move move, int number) {
  const double now = ClockSeconds();
  if (now - SearchStart < 1.0 || now - LastCurrMoveTime < 1.0) return;
  LastCurrMoveTime = now;
  UciLine("info currmove %s currmovenumber %d", MoveToCoord(move), number + PvSlot - 1);
}

}  // namespace

void InstallUciReports() {
  IterationReport = ReportIteration;
  RootMoveReport = ReportRootMove;
}

void ResetUciReports() {
  LastPvLength = 0;
  LastReportedBest = 0;
  AnythingReported = false;
  LastCurrMoveTime = 0;
  PvSlot = PvSlotCount = 1;
}

Move PonderMoveAfter(Move best) {
  if (LastPvLength < 2 || !SameMove(LastPv[0], best)) return 0;
  return LastPv[1];
}
