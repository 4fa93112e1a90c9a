// depthbench: how deep each search style gets, and how fast. Each of eight
// middlegames is searched by iterative deepening, once per style, with a
// fixed table and no book, until a depth or a time limit; the benchmark
// prints when each iteration ended, the time at which depths 10, 12 and 14
// were reached, and the effective branching factor: the node count of the
// last completed iteration over that of four plies before, to the 1/4th
// power (how many times the tree grows per ply).
//
//   depthbench [MAX_DEPTH [SECONDS_PER_POSITION [STYLE ...]]]
//   default: 14, 60 s, both styles (classic modern)
//
// The positions are searchbench's (bench/middlegames.h). One thread, a 2^20-slot table cleared before each search. A style that
// does not reach a depth within the time shows "-" there.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/middlegames.h"
#include "bench/bench_engine.h"
#include "board/board.h"
#include "board/engine_state.h"
#include "board/keys.h"
#include "board/movegen.h"
#include "board/setup.h"
#include "board/tables.h"
#include "notation/epd.h"
#include "search/iterate.h"
#include "search/search_limits.h"
#include "search/search_style.h"
#include "search/search_thread.h"
#include "search/threads.h"
#include "search/time_control.h"
#include "search/transposition.h"

namespace {

const auto& Positions = BenchMiddlegames;

struct Iteration {
  int depth;
  long nodes;
  double seconds;
};
std::vector<Iteration> Iterations;

// Called for every thinking line; the one that ends an iteration ('.')
// records the iteration's depth, nodes and time.
void RecordIteration(int, char marker) {
  if (marker != '.' || MainSearch.Stopped()) return;
  Iterations.push_back({MainSearch.iterDepth, NodesOfAllThreads(), ClockSeconds() - SearchStart});
}

double SecondsAt(int depth) {
  for (const Iteration& i : Iterations)
    if (i.depth == depth) return i.seconds;
  return -1;
}

double BranchingFactor() {
  if (Iterations.size() < 5) return 0;
  const Iteration& last = Iterations.back();
  const Iteration& earlier = Iterations[Iterations.size() - 5];
  if (earlier.nodes <= 0) return 0;
  return std::pow(static_cast<double>(last.nodes) / static_cast<double>(earlier.nodes),
                  1.0 / (last.depth - earlier.depth));
}

void PrintSeconds(std::FILE* out, double s) {
  if (s < 0) std::fprintf(out, " %8s", "-");
  else std::fprintf(out, " %8.2f", s);
}

}  // namespace

int main(int argc, char** argv) {
  const int maxDepth = argc > 1 ? std::atoi(argv[1]) : 14;
  const double seconds = argc > 2 ? std::atof(argv[2]) : 60;
  std::vector<std::string> styles;
  for (int i = 3; i < argc; ++i) styles.push_back(argv[i]);
  if (styles.empty()) styles = {"classic", "modern"};

  std::FILE* report = StartBenchEngine(1 << 20);
  if (report == nullptr) return 1;
  IterationReport = RecordIteration;

  std::fprintf(report, "iterative deepening to depth %d, at most %.0f s a position, one thread\n", maxDepth, seconds);
  for (const std::string& style : styles) {
    ActiveStyle = style == "modern" ? SearchStyle::Modern : SearchStyle::Classic;
    std::fprintf(report, "\nstyle %s\n%-4s %6s %11s %8s %8s %8s %8s %6s %-6s\n", style.c_str(), "pos", "depth", "nodes",
                 "d10 s", "d12 s", "d14 s", "last s", "EBF", "move");
    double sumEbf = 0;
    int ebfCount = 0;
    double sum10 = 0, sum12 = 0, sum14 = 0;
    int reached10 = 0, reached12 = 0, reached14 = 0;
    int index = 0;
    for (const char* fen : Positions) {
      ReadEpdLine(fen);
      ResetHistory();
      ClearTransTables();
      ClearPawnTables();
      ModeFlags.store(HashOn | NullMoveOn);
      OutOfBookCount = 100;
      SearchLimits = SearchLimitSet{};
      SearchLimits.useBook = false;
      SearchLimits.hardSeconds = seconds;
      MoveBudget = static_cast<float>(seconds);
      DepthLimit = maxDepth;
      DepthUnderClock = true;
      Iterations.clear();
      Iterate();
      const Iteration last = Iterations.empty() ? Iteration{0, 0, 0} : Iterations.back();
      const double ebf = BranchingFactor();
      if (ebf > 0) sumEbf += ebf, ++ebfCount;
      const double s10 = SecondsAt(10), s12 = SecondsAt(12), s14 = SecondsAt(14);
      if (s10 >= 0) sum10 += s10, ++reached10;
      if (s12 >= 0) sum12 += s12, ++reached12;
      if (s14 >= 0) sum14 += s14, ++reached14;
      std::fprintf(report, "%-4d %6d %11ld", ++index, last.depth, last.nodes);
      PrintSeconds(report, s10);
      PrintSeconds(report, s12);
      PrintSeconds(report, s14);
      PrintSeconds(report, last.seconds);
      std::fprintf(report, " %6.2f %-6s\n", ebf, MoveToCoord(RootMove));
    }
    std::fprintf(report, "mean EBF %.2f; depth 10 reached on %d (mean %.2f s), 12 on %d (%.2f s), 14 on %d (%.2f s)\n",
                 ebfCount ? sumEbf / ebfCount : 0.0, reached10, reached10 ? sum10 / reached10 : 0.0, reached12,
                 reached12 ? sum12 / reached12 : 0.0, reached14, reached14 ? sum14 / reached14 : 0.0);
  }
  std::fclose(report);
  return 0;
}
