// smpbench: the parallel search against the single thread. Each middlegame
// position is searched for a fixed time, once for every thread count given,
// with an empty transposition table each time; printed are the nodes per
// second of all threads together, the depth of the deepest iteration that a
// thread completed (the one whose move is played) and the main thread's.
// On a machine that others share, the threads may get fewer processors than
// they are many: "cores got" is the processor time the search was given per
// second of the clock, and "nodes/cpu-s" the nodes per second of processor
// time, which the other programs do not change.
//
//   smpbench [SECONDS [THREADS ...]]   default 2 seconds, threads 1 and 4
#include "bench/bench_engine.h"
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <thread>
#include <vector>

#include <unistd.h>

#include "board/engine_state.h"
#include "board/keys.h"
#include "board/setup.h"
#include "board/tables.h"
#include "notation/epd.h"
#include "search/iterate.h"
#include "search/threads.h"
#include "search/time_control.h"
#include "search/transposition.h"

namespace {

// The positions of searchbench: open and closed centres, opposite-side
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

// The processor time of all the program's threads together.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
  std::vector<int> counts;
  for (int i = 2; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {1, 4};

  std::FILE* report = StartBenchEngine(1 << 20);
  if (report == nullptr) return 1;

  std::fprintf(report, "%.1f s per position, %u processors\n%8s %12s %10s %11s %11s %10s %12s\n", seconds,
               std::thread::hardware_concurrency(), "threads", "nodes", "nodes/s", "mean depth", "main depth",
               "cores got", "nodes/cpu-s");
  double firstRate = 0;
  for (int threads : counts) {
    SetSearchThreads(threads);
    long nodes = 0;
    double elapsed = 0, cpu = 0;
    int depths = 0, mainDepths = 0;
    for (const char* fen : Positions) {
      ReadEpdLine(fen);
      ResetHistory();
      ClearTransTables();
      // SolveMode: the budget is exact, no book, nothing printed.
      ModeFlags.store(HashOn | NullMoveOn | SolveMode);
      DepthLimit = 0;
      MoveBudget = static_cast<float>(seconds);
      const double start = Now(), startCpu = CpuSeconds();
      Iterate();
      elapsed += Now() - start;
      cpu += CpuSeconds() - startCpu;
      nodes += NodesOfAllThreads();
      int deepest = MainSearch.completedDepth;
      if (threads > 1) DeeperHelperMove(MainSearch.completedDepth, &deepest);
      depths += deepest;
      mainDepths += MainSearch.completedDepth;
    }
    const double rate = elapsed > 0 ? nodes / elapsed : 0;
    if (firstRate == 0) firstRate = rate;
    const double positions = sizeof Positions / sizeof *Positions;
    std::fprintf(report, "%8d %12ld %10.0f %11.2f %11.2f %10.2f %12.0f   nodes/s x%.2f\n", threads, nodes, rate,
                 depths / positions, mainDepths / positions, elapsed > 0 ? cpu / elapsed : 0, cpu > 0 ? nodes / cpu : 0,
                 rate / firstRate);
  }
  SetSearchThreads(1);
  std::fclose(report);
  return 0;
}
