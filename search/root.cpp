#include "search/root.h"

#include <cstdio>
#include <cstring>

#include "board/attacks.h"
#include "board/engine_state.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "search/alphabeta.h"
#include "search/clock_check.h"
#include "search/iterate.h"
#include "search/movepick.h"
#include "notation/diagram.h"
#include "notation/san.h"
#include "search/scores.h"
#include "search/search_limits.h"
#include "search/threads.h"
#include "search/time_control.h"
#include "search/transposition.h"

namespace {

inline bool MateScoreValue(int score) { return score > MateThreshold || score < -MateThreshold; }

// Thinking output is for a person who watches, or a test suite solved
// without a person: small searches of a suite stay quiet.
inline bool ThinkingWanted() { return IsSet(ShowThinking) && (MainSearch.stats.SearchNodes > 499999 || !IsSet(SolveMode)); }

// Writes the same text to standard output and, when it is a separate file,
// to the game log.
void PrintBoth(const char* format, const char* text) {
  std::printf(format, text);
  if (LogIsSeparate()) std::fprintf(LogStream, format, text);
}

// The score as the engine protocol shows it: centipawns, and a mate in N
// moves as 100000 + N (being mated in N as -100000 - N).
long ProtocolScore(int score) {
  if (score > MateThreshold) return 100000L + (32769 - score) / 2;
  if (score < -MateThreshold) return -100000L - (score + 32769) / 2;
  return score;
}

// The head of a thinking line: depth, marker, time, score (or mate
// distance) and nodes in columns for a person; under the engine protocol
// depth, score, centiseconds and nodes separated by blanks, the form every
// front end reads (a mark after the depth would be taken for a flag that
// the time is in seconds).
void PrintHead(int score, char marker) {
  const long nodes = NodesOfAllThreads();
  const int depth = MainSearch.iterDepth;
  const int centiseconds = static_cast<int>(ElapsedTime * 100);
  const bool engine = IsSet(EngineMode);
  const bool log = LogIsSeparate();
  if (engine) std::printf("%d %ld %d %ld", depth, ProtocolScore(score), centiseconds, nodes);
  if (score > MateThreshold) {
    const int n = (32769 - score) / 2;
    if (!engine) std::printf("\r%2d%c%7.2f  Mat%02d%10ld\t", depth, marker, ElapsedTime, n, nodes);
    if (log) std::fprintf(LogStream, "%2d%c%7.2f  Mat%02d%10ld\t", depth, marker, ElapsedTime, n, nodes);
  } else if (score < -MateThreshold) {
    const int n = (score + 32769) / 2;
    if (!engine) std::printf("\r%2d%c%7.2f -Mat%02d%10ld\t", depth, marker, ElapsedTime, n, nodes);
    if (log) std::fprintf(LogStream, "%2d%c%7.2f -Mat%02d%10ld\t", depth, marker, ElapsedTime, n, nodes);
  } else {
    if (!engine) std::printf("\r%2d%c%7.2f%7d%10ld\t", depth, marker, ElapsedTime, score, nodes);
    if (log) std::fprintf(LogStream, "%2d%c%7.2f%7d%10ld\t", depth, marker, ElapsedTime, score, nodes);
  }
}

// A fresh list of the moves at `ply`, which the SAN writer reads to tell
// apart two pieces that reach the same square.
inline void ListMovesAt(int ply) {
  PlyList[ply + 1] = PlyList[ply];
  GenerateMoves(ply);
}

// The principal variation after RootMove, read back from the transposition
// table: the move of each position whose stored score continues the root
// score. It ends at a repetition, at the mating ply, where the table no
// longer holds the line, or before the move lists run out. A person's
// screen gets it in lines of about 32 characters; a front end cuts lines
// that continue with tabs, so under the engine protocol it stays on one.
void PrintVariation(int score) {
  const bool breakLines = !IsSet(EngineMode);
  int written = static_cast<int>(std::strlen(SanBuffer)) + 1;
  Move played[MaxPly + 1];
  int side = Board.sideToMove;
  played[1] = RootMove;
  PlayMove(side, &played[1]);
  ListMovesAt(2);
  int p = 2;
  if (IsSet(HashOn)) {
    Move m;
    while (p < MaxPly - 1 && FindPvMove(Board.sideToMove, p, MainSearch.iterationBest, &m) && RepetitionCount() == 0 &&
           !(MateScoreValue(score) && (score < 0 ? -score : score) == 32769 - p)) {
      // A key collision may hand out a move of another position.
      side = Board.sideToMove;
      if (!IsLegalMove(m)) break;
      if (written > 31) {
        if (breakLines) std::printf("%s", "\n\t\t\t\t");
        if (LogIsSeparate()) std::fprintf(LogStream, "%s", "\n\t\t\t\t");
        written = 0;
      }
      MoveToSan(m, p);
      PrintBoth(" %s", SanBuffer);
      written += static_cast<int>(std::strlen(SanBuffer)) + 1;
      played[p] = m;
      PlayMove(side, &played[p]);
      ListMovesAt(p + 1);
      ++p;
    }
  }
  PrintBoth("%s", "\n");
  for (int q = p - 1; q >= 1; --q) RetractMove(Board.sideToMove, &played[q]);
  std::fflush(stdout);
  if (LogIsSeparate()) std::fflush(LogStream);
}

}  // namespace

void PrintThinkingLine(Move, int score, char marker) {
  if (IterationReport) {
    IterationReport(score, marker);
    return;
  }
  if (!ThinkingWanted()) return;
  // A ponder or analysis search stopped by a line of input is about a
  // position the front end may have left already (the line is often the
  // move): what it found after the stop is not reported.
  if (IsSet(PonderActive) && MainSearch.Stopped()) return;
  if (marker == '&' && (MainSearch.iterDepth == 1 || IsSet(EngineMode))) return;
  if (MainSearch.iterationBest == NoScore) return;

  ElapsedTime = ClockSeconds() - SearchStart;
  PrintHead(score, marker);
  if (IsSet(EngineMode) && marker != '.') {
    // A bound, not a score: the protocol marks a fail high with ! and a fail
    // low with ? after the move.
    MoveToSan(RootMove, 1);
    std::printf(" %s%c\n", SanBuffer, marker == '+' ? '!' : '?');
    if (LogIsSeparate()) std::fprintf(LogStream, marker == '+' ? " %s\n" : "%.0s\n", SanBuffer);
  } else if (marker == '-') {
    PrintBoth("%s", "\n");
  } else {
    MoveToSan(RootMove, 1);
    if (marker == '+') {
      PrintBoth(" %s\n", SanBuffer);
    } else {
      PrintBoth(" %s", SanBuffer);
      PrintVariation(score);
      return;
    }
  }
  std::fflush(stdout);
  if (LogIsSeparate()) std::fflush(LogStream);
}

int RootSearch(SearchThread& t, int depth, int alpha, int beta) {
  const int side = Board.sideToMove, opp = side ^ 1;
  const int alpha0 = alpha;

  t.inCheck[1] = IsAttacked(Board.kingSquare[side], opp);
  t.contactThreat[White][1] = QueenContactThreat(White);
  t.contactThreat[Black][1] = QueenContactThreat(Black);
  if (t.inCheck[1]) {
    ++depth;
    ++t.stats.Ext.Chk;
  }

  const int count = static_cast<int>(PlyList[2] - PlyList[1]);
  int best = -WindowBound;
  MoveEntry* bestEntry = nullptr;
  for (int p = 0; p < count; ++p) {
    PickBest(p, 1);
    MoveEntry* entry = PlyList[1] + p;
    if (RootMoveReport && t.IsMain()) RootMoveReport(entry->move, p + 1);
    if (t.IsMain() && !IsSet(EngineMode) && ThinkingWanted()) {
      MoveToSan(entry->move, 1);
      std::printf("\r%2d.         %2d/%2d%10s    ", t.iterDepth, p + 1, count, SanBuffer);
      std::fflush(stdout);
    }

    PlayMove(side, &entry->move);
    PrefetchPair(opp);
    ++t.stats.SearchNodes;
    int v;
    if (p == 0) {
      v = -AlphaBetaSearch(t, 2, depth - 1, -beta, -alpha, PvNode);
      // The fail-high re-search of an iteration found the first move
      // worse after all: its true score is needed, whatever it is.
      if (beta == WindowBound && v <= alpha) {
        alpha = -WindowBound;
        v = -AlphaBetaSearch(t, 2, depth - 1, -WindowBound, WindowBound, PvNode);
      }
    } else {
      if (best > alpha) alpha = best;
      v = -AlphaBetaSearch(t, 2, depth - 1, -alpha - 1, -alpha, AllNode);
      if (v > best && alpha < v && v < beta) v = -AlphaBetaSearch(t, 2, depth - 1, -beta, -v, PvNode);
    }
    RetractMove(opp, &entry->move);
    entry->score = v;
    t.lastRootMoveScore = v;

    if (v > best) {
      best = v;
      bestEntry = entry;
      if (v > alpha) {
        t.iterationBest = v;
        t.bestMove = entry->move;
        if (t.IsMain()) RootMove = entry->move;
        if (v >= beta) break;
        if (t.IsMain()) PrintThinkingLine(RootMove, v, '&');
      }
    }
    if (t.Stopped()) return t.iterationBest;
    CheckClockNow(t);
    if (best == WindowBound) return WindowBound;  // mate in one
  }

  if (best > alpha0) {
    t.iterationBest = best;
    t.historyScore[side][bestEntry->move & (FromMask | ToMask)] += depth * depth;
  } else {
    PlyList[1]->score = alpha0;
    t.iterationBest = best;
  }
  return best;
}
