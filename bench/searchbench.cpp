// searchbench: fixed-depth searches of a set of middlegame positions, with
// nodes per second (main and quiescence nodes over the time) and the time
// to reach the depth. It also counts the heap allocations made while the
// engine searches, which should be none.
//
//   searchbench [DEPTH]   default depth 7
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <unistd.h>

#include "board/engine_state.h"
#include "board/keys.h"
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

// Middlegames of different kinds: open and closed centres, opposite-side
// castling, an isolated queen's pawn, a queenless middlegame, a king hunt.
const char* const Positions[] = {
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ -",
    "r2qkb1r/pp1n1ppp/2p1pn2/3p4/2PP2b1/2N1PN2/PP3PPP/R1BQKB1R w KQkq -",
    "r1b2rk1/2q1bppp/p2p1n2/np2p3/3PP3/2P2N1P/PPB2PP1/RNBQR1K1 w - -",
    "2kr3r/ppp1qppp/2np1n2/2b1p1B1/2B1P1b1/2NP1N2/PPP1QPPP/2KR3R w - -",
    "r1bq1rk1/pp3ppp/2n1pn2/2bp4/3N4/2P1P3/PP1NBPPP/R1BQ1RK1 w - -",
    "r3r1k1/pp1n1ppp/2p2n2/3p4/3P4/2NBPN2/PP3PPP/2R2RK1 w - -",
    "r1bqr1k1/ppp2pbp/2np1np1/4p3/2P1P3/2NP1NP1/PP3PBP/R1BQ1RK1 w - -",
    "r4rk1/1b2qppp/p3pn2/1pn5/3N4/P1N1B3/1PP1BPPP/R2Q1RK1 b - -",
};

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

}  // namespace

int main(int argc, char** argv) {
  const int depth = argc > 1 ? std::atoi(argv[1]) : 7;
  // The engine prints its move and statistics on standard output; the
  // figures of the benchmark go to a copy of it taken first.
  std::FILE* report = fdopen(dup(1), "w");
  if (!std::freopen("/dev/null", "w", stdout)) return 1;
  LogStream = stdout;

  InitialiseTables();
  NewGame();
  FillKeys();
  SetHashSize(1 << 20);
  AllocateHashTables();
  ComputeKeys();

  std::fprintf(report, "search to depth %d\n%-4s %12s %12s %9s %10s\n", depth, "pos", "main", "quiesce", "seconds",
               "nodes/s");
  long totalNodes = 0;
  double totalSeconds = 0;
  long allocations = 0;
  int index = 0;
  for (const char* fen : Positions) {
    ReadEpdLine(fen);
    ResetHistory();
    ModeFlags.store(HashOn | NullMoveOn);
    DepthLimit = depth;
    const long before = Allocations.load();
    const double start = Now();
    Iterate();
    const double seconds = Now() - start;
    allocations += Allocations.load() - before;
    const long nodes = MainSearch.Nodes();
    totalNodes += nodes;
    totalSeconds += seconds;
    std::fprintf(report, "%-4d %12ld %12ld %9.3f %10.0f\n", ++index, MainSearch.stats.SearchNodes, MainSearch.stats.QuiesceNodes, seconds,
                 seconds > 0 ? nodes / seconds : 0.0);
  }
  std::fprintf(report, "all  %25ld %9.3f %10.0f\n", totalNodes, totalSeconds,
               totalSeconds > 0 ? totalNodes / totalSeconds : 0.0);
  std::fprintf(report, "heap allocations while searching: %ld\n", allocations);
  std::fclose(report);
  return 0;
}
