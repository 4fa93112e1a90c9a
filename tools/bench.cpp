#include "tools/bench.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "board/board.h"
#include "board/engine_state.h"
#include "board/job_interrupt.h"
#include "board/kept_values.h"
#include "board/movegen.h"
#include "board/setup.h"
#include "eval/pawn_hash.h"
#include "notation/epd.h"
#include "search/clock_check.h"
#include "search/iterate.h"
#include "search/modern_table.h"
#include "search/search_limits.h"
#include "search/search_style.h"
#include "search/threads.h"
#include "search/time_control.h"
#include "search/transposition.h"
#include "tools/bench_positions.h"

namespace {

// Depths at which the whole bench takes about three seconds on the machine
// the program is developed on (well under ten even with other work beside
// it), set per style since the modern search reaches twice the depth in the
// same time. Changing one changes the fingerprint of that style.
constexpr int ClassicBenchDepth = 7;
constexpr int ModernBenchDepth = 14;

// Everything the bench changes to make its searches alike on every run,
// kept while it runs and put back afterwards, so that a bench typed in the
// middle of a game leaves the game, its settings and the front end's hooks
// as they were. Only the tables' contents are lost, as after any new
// position.
class KeptState {
 public:
  KeptState() : history_(GameHistory, GameHistory + HistorySize) {
    position_.Save();
    modeFlags_ = ModeFlags.load(std::memory_order_relaxed);
    hashSize_ = HashSize;
    threads_ = SearchThreadCount();
    // The game's record around the board.
    values_.Keep(GameStart);
    values_.Keep(HistoryTop);
    values_.Keep(LastIrreversible);
    values_.Keep(CaptureCount);
    values_.Keep(PositionRefused);
    values_.Keep(EpdBestMove);
    values_.Keep(EpdId);
    // The settings and the front end's hooks.
    values_.Keep(LogStream);
    values_.Keep(SearchLimits);
    values_.Keep(IterationReport);
    values_.Keep(RootMoveReport);
    values_.Keep(SearchInputPoll);
    values_.Keep(WatchInput);
    // The clock.
    values_.Keep(DepthLimit);
    values_.Keep(DepthUnderClock);
    values_.Keep(MoveBudget);
    values_.Keep(HardBudget);
    values_.Keep(FixedMoveSeconds);
    values_.Keep(ElapsedTime);
    values_.Keep(SearchStart);
    values_.Keep(MovesBeforeHistory);
    // What the last search left for the game to read.
    values_.Keep(OutOfBookCount);
    values_.Keep(EngineSide);
    values_.Keep(SearchSide);
    values_.Keep(RootMove);
    values_.Keep(RootScore);
    values_.Keep(RootMaterialBalance);
    values_.Keep(BookMoveFound);
    values_.Keep(SearchAbandoned);
    values_.Keep(ExpectedReply);
    values_.Keep(ExpectedReplyKey);
  }

  ~KeptState() {
    std::copy(history_.begin(), history_.end(), GameHistory);
    position_.Restore();
    ModeFlags.store(modeFlags_, std::memory_order_relaxed);
    // The old tables' contents are gone either way: the game's searches
    // start from an empty table, as after a new position.
    // The size comes back exactly, a front end's size in megabytes too.
    if (hashSize_ != 0 && hashSize_ != HashSize) {
      SetHashEntries(hashSize_, false);
      AllocateHashTables(false);
    }
    ClearTransTables();
    ClearPawnTables();
    if (threads_ != SearchThreadCount()) SetSearchThreads(threads_);
    values_.Restore();
  }

  KeptState(const KeptState&) = delete;
  KeptState& operator=(const KeptState&) = delete;

 private:
  std::vector<HistoryEntry> history_;
  PositionSnapshot position_;
  std::uint32_t modeFlags_;
  std::uint32_t hashSize_;
  int threads_;
  KeptValues values_;
};

// The settings every bench search runs under, whatever the user had set:
// the table and null-move pruning on, no clock, no book, no thinking output,
// no reports to a front end and no look at the input; only the engine-mode
// bit stays, which decides nothing in the search but whether the interrupt
// key counts for a job.
void UseBenchSettings(std::uint32_t keptModeFlags, int depth) {
  ModeFlags.store((keptModeFlags & EngineMode) | HashOn | NullMoveOn, std::memory_order_relaxed);
  LogStream = stdout;  // a game log that is open hears nothing of the bench
  SearchLimits = SearchLimitSet{};
  SearchLimits.useBook = false;
  SearchLimits.reportOnly = true;       // the move is told, not played
  SearchLimits.searchForcedMove = true;  // a single legal move is searched too
  IterationReport = nullptr;
  RootMoveReport = nullptr;
  SearchInputPoll = nullptr;
  WatchInput = nullptr;
  DepthLimit = depth;
  DepthUnderClock = false;
  FixedMoveSeconds = 0;
  MoveBudget = 1e9f;  // the depth alone ends a search
}

// The position with a fresh history and empty tables: nothing a search
// before it learned may shape its tree.
bool SetUpBenchPosition(int index) {
  if (const char* problem = SetUpEpdLine(BenchPositions[index])) {
    std::printf("Bench position %d cannot be set up: %s\n", index + 1, problem);
    return false;
  }
  ResetHistory();
  ClearTransTables();
  ClearPawnTables();
  // The modern search tells its own entries from older ones by a search
  // number; every bench search gets the same one.
  ModernTableAge = 0;
  return true;
}

}  // namespace

int DefaultBenchDepth() { return ModernStyleActive() ? ModernBenchDepth : ClassicBenchDepth; }

int MaxBenchDepth() { return MaxPly - 1; }

BenchTotals RunBench(int depth) {
  BenchTotals totals;
  const KeptState kept;
  const std::uint32_t keptFlags = ModeFlags.load(std::memory_order_relaxed);
  if (SearchThreadCount() != 1) SetSearchThreads(1);
  if (HashSize != BenchTableSlots) {
    SetHashSize(BenchTableSlots, false);
    AllocateHashTables(false);
    // Memory too short for the bench's table: a smaller one would search
    // other trees and print a count that fingerprints nothing.
    if (HashSize != BenchTableSlots) {
      std::printf("Not enough memory for the bench's table of %u slots\n", static_cast<unsigned>(BenchTableSlots));
      std::fflush(stdout);
      return totals;
    }
  }
  const JobInterrupt interrupt;
  for (int i = 0; i < BenchPositionCount; ++i) {
    if (!SetUpBenchPosition(i)) continue;
    UseBenchSettings(keptFlags, depth);
    const double start = ClockSeconds();
    Iterate();
    const double seconds = ClockSeconds() - start;
    if (interrupt.Requested()) {
      totals.stopped = true;
      break;
    }
    const long nodes = MainSearch.Nodes();
    totals.nodes += nodes;
    totals.seconds += seconds;
    ++totals.positions;
    std::printf("Position %2d/%d  %-5s  score %6d  %10ld nodes\n", i + 1, BenchPositionCount, MoveToCoord(RootMove),
                RootScore, nodes);
    std::fflush(stdout);
  }
  if (totals.stopped) {
    std::printf("Stopped after %d position%s\n", totals.positions, totals.positions == 1 ? "" : "s");
  } else {
    const long rate = totals.seconds > 0 ? static_cast<long>(totals.nodes / totals.seconds) : 0;
    std::printf("%ld nodes %ld nps\n", totals.nodes, rate);
  }
  std::fflush(stdout);
  return totals;
}
