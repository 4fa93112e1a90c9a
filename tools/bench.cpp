#include "tools/bench.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "board/board.h"
#include "board/engine_state.h"
#include "board/job_interrupt.h"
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
    gameStart_ = GameStart;
    historyTop_ = HistoryTop;
    lastIrreversible_ = LastIrreversible;
    captureCount_[White] = CaptureCount[White];
    captureCount_[Black] = CaptureCount[Black];
    positionRefused_ = PositionRefused;
    std::memcpy(epdBestMove_, EpdBestMove, sizeof epdBestMove_);
    std::memcpy(epdId_, EpdId, sizeof epdId_);

    modeFlags_ = ModeFlags.load(std::memory_order_relaxed);
    log_ = LogStream;
    hashSize_ = HashSize;
    threads_ = SearchThreadCount();
    limits_ = SearchLimits;
    iterationReport_ = IterationReport;
    rootMoveReport_ = RootMoveReport;
    searchInputPoll_ = SearchInputPoll;
    watchInput_ = WatchInput;

    depthLimit_ = DepthLimit;
    depthUnderClock_ = DepthUnderClock;
    moveBudget_ = MoveBudget;
    hardBudget_ = HardBudget;
    fixedMoveSeconds_ = FixedMoveSeconds;
    elapsedTime_ = ElapsedTime;
    searchStart_ = SearchStart;
    movesBeforeHistory_[White] = MovesBeforeHistory[White];
    movesBeforeHistory_[Black] = MovesBeforeHistory[Black];

    outOfBookCount_ = OutOfBookCount;
    engineSide_ = EngineSide;
    searchSide_ = SearchSide;
    rootMove_ = RootMove;
    rootScore_ = RootScore;
    rootMaterialBalance_ = RootMaterialBalance;
    bookMoveFound_ = BookMoveFound;
    searchAbandoned_ = SearchAbandoned;
    expectedReply_ = ExpectedReply;
    expectedReplyKey_ = ExpectedReplyKey;
  }

  ~KeptState() {
    std::copy(history_.begin(), history_.end(), GameHistory);
    position_.Restore();
    GameStart = gameStart_;
    HistoryTop = historyTop_;
    LastIrreversible = lastIrreversible_;
    CaptureCount[White] = captureCount_[White];
    CaptureCount[Black] = captureCount_[Black];
    PositionRefused = positionRefused_;
    std::memcpy(EpdBestMove, epdBestMove_, sizeof epdBestMove_);
    std::memcpy(EpdId, epdId_, sizeof epdId_);

    ModeFlags.store(modeFlags_, std::memory_order_relaxed);
    LogStream = log_;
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
    SearchLimits = limits_;
    IterationReport = iterationReport_;
    RootMoveReport = rootMoveReport_;
    SearchInputPoll = searchInputPoll_;
    WatchInput = watchInput_;

    DepthLimit = depthLimit_;
    DepthUnderClock = depthUnderClock_;
    MoveBudget = moveBudget_;
    HardBudget = hardBudget_;
    FixedMoveSeconds = fixedMoveSeconds_;
    ElapsedTime = elapsedTime_;
    SearchStart = searchStart_;
    MovesBeforeHistory[White] = movesBeforeHistory_[White];
    MovesBeforeHistory[Black] = movesBeforeHistory_[Black];

    OutOfBookCount = outOfBookCount_;
    EngineSide = engineSide_;
    SearchSide = searchSide_;
    RootMove = rootMove_;
    RootScore = rootScore_;
    RootMaterialBalance = rootMaterialBalance_;
    BookMoveFound = bookMoveFound_;
    SearchAbandoned = searchAbandoned_;
    ExpectedReply = expectedReply_;
    ExpectedReplyKey = expectedReplyKey_;
  }

  KeptState(const KeptState&) = delete;
  KeptState& operator=(const KeptState&) = delete;

 private:
  std::vector<HistoryEntry> history_;
  PositionSnapshot position_;
  PositionSnapshot gameStart_;
  int historyTop_, lastIrreversible_, captureCount_[2];
  bool positionRefused_;
  char epdBestMove_[sizeof EpdBestMove], epdId_[sizeof EpdId];

  std::uint32_t modeFlags_;
  std::FILE* log_;
  std::uint32_t hashSize_;
  int threads_;
  SearchLimitSet limits_;
  void (*iterationReport_)(int, char);
  void (*rootMoveReport_)(Move, int);
  void (*searchInputPoll_)();
  LineDuringSearch (*watchInput_)();

  int depthLimit_;
  bool depthUnderClock_;
  float moveBudget_, hardBudget_, fixedMoveSeconds_;
  double elapsedTime_, searchStart_;
  int movesBeforeHistory_[2];

  int outOfBookCount_, engineSide_, searchSide_;
  Move rootMove_;
  int rootScore_, rootMaterialBalance_;
  bool bookMoveFound_, searchAbandoned_;
  Move expectedReply_;
  Key64 expectedReplyKey_;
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
