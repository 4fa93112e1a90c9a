#include "search/threads.h"

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "board/snapshot.h"
#include "eval/evaluate.h"
#include "eval/pawn_hash.h"
#include "search/alphabeta.h"
#include "search/iterate.h"
#include "search/movepick.h"
#include "search/modern_search.h"
#include "search/search_style.h"
#include "search/transposition.h"

namespace {

// What a helper copies at the start of a search: the game's position, the
// history behind it (for repetitions and the fifty-move count) and the root
// list as the main thread ranked it. The main thread writes it before it
// wakes the helpers and not again until they are all parked.
struct RootCopy {
  // The board words of board/board.h; the game's own words beside them
  // (its start counters, the clocks) are the main thread's alone.
  BoardWords words;
  int captureCount[2];
  int historyTop;
  int lastIrreversible;
  std::int16_t rootPawnCount;
  std::int16_t rootPieceCount;
  int rootScore;
  int rootCount;
  MoveEntry rootMoves[MovesPerPly];
  HistoryEntry history[HistorySize];
};

struct Helper {
  SearchThread record;
  std::thread thread;
  bool quit = false;    // under Pool.mutex
  unsigned seen = 0;    // the last search it took up; set before the thread starts
};

struct ThreadPool {
  std::mutex mutex;
  std::condition_variable wake;     // the helpers wait here for a search or for quit
  std::condition_variable parked;   // the main thread waits here for the helpers to stop
  unsigned generation = 0;          // one more for every search started
  int running = 0;                  // helpers that have not parked since the last start
  bool searching = false;           // StartHelpers was called and StopHelpers not yet
  std::vector<std::unique_ptr<Helper>> helpers;

  // At the end of the program the parked helpers are told to quit and
  // joined, however the program ends.
  ~ThreadPool();
};

ThreadPool Pool;
RootCopy Root;

// The helpers' stop word: set by StopHelpers, cleared by StartHelpers.
std::atomic<std::uint32_t> HelpersStop{0};

// A helper takes the position, the history and the root list from Root.
void CopyRoot() {
  Root.words.Restore();
  CaptureCount[White] = Root.captureCount[White];
  CaptureCount[Black] = Root.captureCount[Black];
  HistoryTop = Root.historyTop;
  LastIrreversible = Root.lastIrreversible;
  std::memcpy(GameHistory, Root.history, sizeof(HistoryEntry) * (Root.historyTop + 1));
  PlyList[0] = PlyList[1] = MoveStore;
  std::memcpy(PlyList[1], Root.rootMoves, sizeof(MoveEntry) * Root.rootCount);
  PlyList[2] = PlyList[1] + Root.rootCount;
  RootPawnCount = Root.rootPawnCount;
  RootPieceCount = Root.rootPieceCount;
}

// A helper's history starts with a little noise of its own instead of
// zeros: among quiet moves of equal standing each helper tries another one
// first, so the helpers spread over the tree instead of repeating each
// other's work. The noise is far below what a single cut-off adds.
void SeedHistory(SearchThread& t, unsigned search) {
  std::uint64_t x = 0x9e3779b97f4a7c15ull * (static_cast<unsigned>(t.index) + 1) ^ search;
  for (auto& colour : t.historyScore)
    for (std::uint32_t& score : colour) {
      x ^= x << 13, x ^= x >> 7, x ^= x << 17;
      score = static_cast<std::uint32_t>(x & 15);
    }
}

// One search of a helper: the main thread's iterations, without output,
// until the main thread stops it.
void HelperSearch(SearchThread& t, unsigned search) {
  CopyRoot();
  ResetSearchStatistics(t);
  ClearMoveOrdering(t);
  ClearSearchPlies(t);
  SeedHistory(t, search);
  if (ModernStyleActive()) ClearModernState(t);
  Lazy[White] = Lazy[Black] = 150;
  MaxPosnScore[White] = MaxPosnScore[Black] = 150;
  MovesGenerated = 0;
  EvalCount = FullEvalCount = 0;
  PawnHashProbes = PawnHashHits = 0;
  ClearPawnTables();

  // Every second helper runs one ply ahead of the main thread.
  t.iterDepth = t.index & 1;
  int score = Root.rootScore;
  while (!t.Stopped() && t.iterDepth < MaxPly - 1) score = SearchIteration(t, score);
  t.PublishNodes();
}

void HelperLoop(Helper* helper) {
  SearchThread& t = helper->record;
  if (!AllocatePawnTables()) {
    std::fprintf(stderr, "Not enough memory for pawn table, goodbye.\n");
    std::exit(1);
  }
  for (;;) {
    unsigned search;
    {
      std::unique_lock<std::mutex> lock(Pool.mutex);
      Pool.wake.wait(lock, [&] { return helper->quit || Pool.generation != helper->seen; });
      if (helper->quit) break;
      search = helper->seen = Pool.generation;
    }
    HelperSearch(t, search);
    {
      std::lock_guard<std::mutex> lock(Pool.mutex);
      if (--Pool.running == 0) Pool.parked.notify_all();
    }
  }
  FreePawnTables();
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& helper : helpers) helper->quit = true;
  }
  wake.notify_all();
  for (auto& helper : helpers) helper->thread.join();
}

}  // namespace

int SearchThreadCount() { return static_cast<int>(Pool.helpers.size()) + 1; }

void SetSearchThreads(int count) {
  if (count < 1) count = 1;
  if (count > MaxSearchThreads) count = MaxSearchThreads;
  const std::size_t helpers = static_cast<std::size_t>(count - 1);
  while (Pool.helpers.size() > helpers) {
    std::unique_ptr<Helper> helper = std::move(Pool.helpers.back());
    Pool.helpers.pop_back();
    {
      std::lock_guard<std::mutex> lock(Pool.mutex);
      helper->quit = true;
    }
    Pool.wake.notify_all();
    helper->thread.join();
  }
  while (Pool.helpers.size() < helpers) {
    auto helper = std::make_unique<Helper>();
    helper->record.index = static_cast<int>(Pool.helpers.size()) + 1;
    helper->record.stopWord = &HelpersStop;
    helper->record.stopMask = 1;
    helper->seen = Pool.generation;  // no search runs while threads are made
    helper->thread = std::thread(HelperLoop, helper.get());
    Pool.helpers.push_back(std::move(helper));
  }
}

void StartHelpers(int rootScore) {
  if (Pool.helpers.empty()) return;
  Root.words.Save();
  Root.captureCount[White] = CaptureCount[White];
  Root.captureCount[Black] = CaptureCount[Black];
  Root.historyTop = HistoryTop;
  Root.lastIrreversible = LastIrreversible;
  std::memcpy(Root.history, GameHistory, sizeof(HistoryEntry) * (HistoryTop + 1));
  Root.rootCount = static_cast<int>(PlyList[2] - PlyList[1]);
  std::memcpy(Root.rootMoves, PlyList[1], sizeof(MoveEntry) * Root.rootCount);
  Root.rootPawnCount = RootPawnCount;
  Root.rootPieceCount = RootPieceCount;
  Root.rootScore = rootScore;
  HelpersStop.store(0, std::memory_order_relaxed);
  for (const auto& helper : Pool.helpers) {
    helper->record.publishedNodes.store(0, std::memory_order_relaxed);
    helper->record.publishedIteration.store(0, std::memory_order_relaxed);
  }
  {
    std::lock_guard<std::mutex> lock(Pool.mutex);
    Pool.running = static_cast<int>(Pool.helpers.size());
    Pool.searching = true;
    ++Pool.generation;
  }
  Pool.wake.notify_all();
}

bool StopHelpers() {
  if (!Pool.searching) return false;
  HelpersStop.store(1, std::memory_order_relaxed);
  std::unique_lock<std::mutex> lock(Pool.mutex);
  Pool.parked.wait(lock, [] { return Pool.running == 0; });
  Pool.searching = false;
  return true;
}

Move DeeperHelperMove(int mainDepth, int* depth) {
  int deepest = mainDepth;
  Move move = 0;
  for (const auto& helper : Pool.helpers) {
    const std::uint64_t word = helper->record.publishedIteration.load(std::memory_order_relaxed);
    const int reached = static_cast<int>((word >> 48) & 0xff);
    if (reached > deepest) {
      deepest = reached;
      move = static_cast<Move>(static_cast<std::uint32_t>(word));
    }
  }
  if (depth) *depth = deepest;
  return move;
}

long NodesOfAllThreads() {
  long nodes = MainSearch.Nodes();
  for (const auto& helper : Pool.helpers) nodes += helper->record.publishedNodes.load(std::memory_order_relaxed);
  return nodes;
}
