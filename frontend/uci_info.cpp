// The search's reports as info lines: one at each finished iteration and at
// each change of the best move or its score inside one, a bound when the
// score fell out of the aspiration window, the root move being searched
// once a second, and a line of progress whenever a second has passed
// without one, so that a GUI never sits before a silent engine.
#include <cstdio>
#include <cstring>
#include <string>

#include "board/engine_state.h"
#include "board/movegen.h"
#include "eval/evaluate.h"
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

// A line of progress comes out when this long has passed without a line
// that tells the depth, nodes and time: a little under a second, since the
// search looks in only every thousand nodes or so.
constexpr double ProgressInterval = 0.9;

Move LastPv[MaxPvShown];
int LastPvLength = 0;
Move LastReportedBest = 0;
int LastReportedScore = 0, LastReportedDepth = 0;
bool AnythingReported = false;  // a line with a score
double LastCurrMoveTime = 0;
double LastProgressTime = 0;  // of the last line with depth, nodes and time
Move SearchedRootMove = 0;    // the root move being searched, and its number
int SearchedRootNumber = 0;

// Milliseconds since the search began, never 0: even a search of a few
// microseconds took some time, and the speed is reckoned from at least a
// millisecond rather than from a fraction that makes it absurd.
long ElapsedMilliseconds(double now) {
  const long ms = static_cast<long>((now - SearchStart) * 1000);
  return ms < 1 ? 1 : ms;
}

long NodesPerSecond(long nodes, long ms) { return nodes / ms * 1000 + nodes % ms * 1000 / ms; }

int SelectiveDepth() {
  const SearchThread& t = MainSearch;
  return t.stats.SelDepth - 1 > t.iterDepth ? t.stats.SelDepth - 1 : t.iterDepth;
}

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
  // A new best move inside an iteration, or a new score of the best move
  // after a bound of this iteration; the first score of an iteration for the
  // move that was best already is reported when the iteration ends.
  if (marker == '&' && (several || (SameMove(RootMove, LastReportedBest) &&
                                    (score == LastReportedScore || t.iterDepth > LastReportedDepth))))
    return;
  // An iteration cut short by the clock or a stop says nothing new.
  if (marker == '.' && IsSet(TimeUp) && AnythingReported) return;

  Move line[MaxPvShown];
  int length = 1;
  line[0] = RootMove;
  if (marker == '.' || marker == '&') length = CollectPrincipalVariation(RootMove, t.iterationBest, line, MaxPvShown);

  const double now = ClockSeconds();
  const long ms = ElapsedMilliseconds(now);
  const long nodes = NodesOfAllThreads();
  std::string pv;
  for (int i = 0; i < length; ++i) {
    pv += ' ';
    pv += MoveToCoord(line[i]);
  }
  const char* bound = marker == '+' ? " lowerbound" : marker == '-' ? " upperbound" : "";
  UciLine("info depth %d seldepth %d multipv %d score %s%s nodes %ld nps %ld hashfull %d tbhits 0 time %ld pv%s",
          t.iterDepth, SelectiveDepth(), PvSlot, ScoreText(score).c_str(), bound, nodes, NodesPerSecond(nodes, ms),
          TableFillPermille(), ms, pv.c_str());

  if (PvSlot == 1) {
    if (marker != '-') {
      std::memcpy(LastPv, line, sizeof(Move) * length);
      LastPvLength = length;
      LastReportedBest = RootMove;
    }
    LastReportedScore = score;
    LastReportedDepth = t.iterDepth;
  }
  AnythingReported = true;
  LastProgressTime = now;
}

void ReportRootMove(Move move, int number) {
  SearchedRootMove = move;
  SearchedRootNumber = number + PvSlot - 1;
  const double now = ClockSeconds();
  if (now - SearchStart < 1.0 || now - LastCurrMoveTime < 1.0) return;
  LastCurrMoveTime = now;
  UciLine("info currmove %s currmovenumber %d", MoveToCoord(move), SearchedRootNumber);
}

// The score the search has for its move when no line told one: the last
// finished iteration's, or before the first the static evaluation.
int ScoreForReport() {
  if (MainSearch.completedDepth > 0 && RootScore >= -WindowBound && RootScore <= WindowBound) return RootScore;
  return EvaluatePosition(-WindowBound, WindowBound);
}

}  // namespace

void InstallUciReports() {
  IterationReport = ReportIteration;
  RootMoveReport = ReportRootMove;
}

void ResetUciReports() {
  LastPvLength = 0;
  LastReportedBest = 0;
  LastReportedScore = LastReportedDepth = 0;
  AnythingReported = false;
  LastCurrMoveTime = 0;
  LastProgressTime = 0;
  SearchedRootMove = 0;
  SearchedRootNumber = 0;
  PvSlot = PvSlotCount = 1;
}

void ReportProgressIfDue() {
  const double now = ClockSeconds();
  const double since = now - (LastProgressTime > SearchStart ? LastProgressTime : SearchStart);
  if (since < ProgressInterval || MainSearch.iterDepth < 1) return;
  LastProgressTime = now;
  const long ms = ElapsedMilliseconds(now);
  const long nodes = NodesOfAllThreads();
  char currmove[64] = "";
  if (now - SearchStart >= 1.0 && SearchedRootMove != 0)
    std::snprintf(currmove, sizeof currmove, " currmove %s currmovenumber %d", MoveToCoord(SearchedRootMove),
                  SearchedRootNumber);
  UciLine("info depth %d seldepth %d nodes %ld nps %ld hashfull %d tbhits 0 time %ld%s", MainSearch.iterDepth,
          SelectiveDepth(), nodes, NodesPerSecond(nodes, ms), TableFillPermille(), ms, currmove);
}

void ReportSearchEnd(Move best) {
  // A book move was not searched: its info string says where it came from.
  if (AnythingReported || best == 0 || BookMoveFound) return;
  const long ms = ElapsedMilliseconds(ClockSeconds());
  const long nodes = NodesOfAllThreads();
  UciLine("info depth %d score %s nodes %ld nps %ld hashfull %d tbhits 0 time %ld pv %s", MainSearch.completedDepth,
          ScoreText(ScoreForReport()).c_str(), nodes, NodesPerSecond(nodes, ms), TableFillPermille(), ms,
          MoveToCoord(best));
  AnythingReported = true;
}

Move PonderMoveAfter(Move best) {
  if (LastPvLength < 2 || !SameMove(LastPv[0], best)) return 0;
  return LastPv[1];
}
