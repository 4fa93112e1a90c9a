// searchbench: fixed-depth searches of a set of middlegame positions, with
// the time to reach the depth and nodes per second (main and quiescence
// nodes over the time). The node counts, scores and moves come first on
// each line: they depend only on the position, the depth and the table
// size, so two builds that print the same counts searched the same trees,
// and their times can be compared directly. It also counts the heap
// allocations made while the engine searches, which should be none.
//
//   searchbench [DEPTH [RUNS]]   default depth 8, best time of 1 run
//
// The table has a fixed 2^20 slots and is cleared before each position;
// no clock stops a search and no book is asked.
// bench/compare.sh builds this same file against an older commit and prints
// the speed ratio of the two.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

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
#include "search/search_thread.h"
#include "search/time_control.h"
#include "search/transposition.h"

namespace {
std::atomic<long> Allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

const auto& Positions = BenchMiddlegames;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

}  // namespace

int main(int argc, char** argv) {
  const int depth = argc > 1 ? std::atoi(argv[1]) : 8;
  const int runs = argc > 2 && std::atoi(argv[2]) > 0 ? std::atoi(argv[2]) : 1;
  // The engine prints its move and statistics on standard output; the
  // figures of the benchmark go to a copy of it taken first.
  std::FILE* report = StartBenchEngine(1 << 20);
  if (report == nullptr) return 1;

  std::fprintf(report, "search to depth %d, best of %d\n%-4s %10s %10s %6s %-6s %9s %10s\n", depth, runs, "pos",
               "main", "quiesce", "score", "move", "seconds", "nodes/s");
  long totalNodes = 0;
  double totalSeconds = 0;
  long allocations = 0;
  int index = 0;
  for (const char* fen : Positions) {
    double best = 1e30;
    for (int run = 0; run < runs; ++run) {
      ReadEpdLine(fen);
      ResetHistory();
      ClearTransTables();
      ClearPawnTables();
      ModeFlags.store(HashOn | NullMoveOn);
      OutOfBookCount = 100;  // no book lookup
      MoveBudget = 1e9f;     // the depth alone ends the search
      DepthLimit = depth;
      const long before = Allocations.load();
      const double start = Now();
      Iterate();
      const double seconds = Now() - start;
      if (seconds < best) best = seconds;
      allocations += Allocations.load() - before;
    }
    const SearchStatistics& stats = MainSearch.stats;
    const long nodes = MainSearch.Nodes();
    totalNodes += nodes;
    totalSeconds += best;
    std::fprintf(report, "%-4d %10ld %10ld %6d %-6s %9.3f %10.0f\n", ++index, stats.SearchNodes, stats.QuiesceNodes, RootScore,
                 MoveToCoord(RootMove), best, best > 0 ? nodes / best : 0.0);
  }
  std::fprintf(report, "all  %21ld %13s %9.3f %10.0f\n", totalNodes, "", totalSeconds,
               totalSeconds > 0 ? totalNodes / totalSeconds : 0.0);
  std::fprintf(report, "heap allocations while searching: %ld\n", allocations);
  std::fclose(report);
  return 0;
}
