// Whose state is whose in the search.
//
// The search runs on one or more threads (see search/threads.h). Every
// thread searches the same root on its own position and shares only the
// transposition table with the others, so the state falls in three parts:
//
//   per thread, the position   board/board.h (Board, PieceOn, the keys, the
//                              move lists, the history stack) and the
//                              evaluation's working words (eval/*.h): they
//                              are thread_local under the names the whole
//                              program uses, since the move maker and the
//                              evaluation read them at every node.
//   per thread, the search     the SearchThread record below: killers,
//                              history, the pickers, the per-ply flags,
//                              the iteration and the counters. The search
//                              functions receive it as their first argument,
//                              so every line that writes search state says
//                              whose it is.
//   shared                     the transposition table (lock-free, see
//                              search/transposition.h), the game and its
//                              settings (iterate.h, time_control.h, the mode
//                              word): written by the main thread between
//                              searches, only read while the threads search.
#pragma once

#include <atomic>
#include <cstdint>

#include "board/board.h"
#include "board/engine_state.h"
#include "search/modern_state.h"

// What a search counted: nodes, repetitions, cut-offs, extensions and table
// probes. Each counter is named by the label the statistics block prints it
// under ("RptCnt=", "Ext: Chk=", ...), so a reader finds it from the output.
struct SearchStatistics {
  long SearchNodes;   // moves made by the alpha-beta and root searches
  long QuiesceNodes;  // moves made by the quiescence search
  long RptCnt;        // repetitions found inside the search
  long NullCut;       // null-move cut-offs
  long FutlCut;       // quiet moves pruned by futility
  int SelDepth;       // the deepest ply a node of the search reached

  // Extensions by kind, printed on the "Ext:" line.
  struct {
    long Chk;     // the side to move is in check
    long Recap;   // a capture restored the material balance of the root
    long Pawn;    // a promotion, or a pawn reaching the sixth or seventh rank
    long OneRep;  // the only legal reply to a check
    long Horz;    // a check answered by a block that left the blocker hanging
    long Mate;    // passing would lose to a mate
    long KThrt;   // the last move created a queen contact threat at the king
  } Ext;
};

// The transposition table's counters of one thread: a probe per look-up, a
// hit when the position was found, a store per result written and a
// collision when the store replaced an entry in use.
struct HashCounters {
  long probes;
  long hits;
  long stores;
  long collisions;
};

struct SearchThread {
  // Per ply, valid while that ply's node is on the stack; extensions and
  // the killers of the plies below read the entries under them.
  Move hashMove[MaxPly + 1];  // the table's move for the node at this ply, else 0
  Move killerA[MaxPly + 1];   // quiet moves that were best at this ply
  Move killerB[MaxPly + 1];
  std::int16_t pickPhase[MaxPly + 1];  // state of the picker: 1 = not started
  MoveEntry* phaseCursor[MaxPly + 1];  // the next entry NextMove hands out
  MoveEntry* sortedCursor[MaxPly + 1]; // the next entry PickNextSorted hands out
  // Whether NextMove, handing out a quiet move, already picks the next one
  // and asks the memory for its child's table pair (see NextMove); and
  // whether the entry at phaseCursor has been picked so.
  bool pickAhead[MaxPly + 1];
  bool picked[MaxPly + 1];
  std::int16_t inCheck[MaxPly + 1];           // the side to move there is in check
  std::int16_t contactThreat[2][MaxPly + 1];  // QueenContactThreat of each colour there

  // How often a move (by colour, from * 64 + to) was the best of a node,
  // weighted by the square of the node's depth.
  // Only the low 32 bits are ever read (as a signed number), so the words
  // keep just those: the table then takes half the cache.
  std::uint32_t historyScore[2][4096];

  // The iteration in progress.
  int iterDepth;          // its depth, 1, 2, 3, ...
  int iterationBest;      // best root score so far, NoScore before the first
  int lastRootMoveScore;  // result of the root move searched last
  Move bestMove;          // the root move of iterationBest
  int completedDepth;     // the depth of the last iteration that ran to its end

  SearchStatistics stats;
  HashCounters hash;

  // The modern search's own ordering statistics and line (modern_state.h).
  ModernSearchState modern;

  // 0 for the main thread, which decides the move, prints and watches the
  // clock; 1, 2, ... for the helpers.
  int index = 0;

  // The search stops as soon as one of `stopMask`'s bits is set in
  // `*stopWord`: the main thread stops on TimeUp in the mode word, the
  // helpers on the word the main thread sets when it is done.
  const std::atomic<std::uint32_t>* stopWord = &ModeFlags;
  std::uint32_t stopMask = TimeUp;

  // A helper's node count as the main thread may read it while the helper
  // searches: stored every 1024 nodes and at the end of each search.
  std::atomic<long> publishedNodes{0};

  // The last iteration that ran to its end, for the main thread to read
  // while the helper searches on: its depth in bits 48-55, its score + 32768
  // in bits 32-47, its best root move in bits 0-31; 0 before the first.
  std::atomic<std::uint64_t> publishedIteration{0};

  bool IsMain() const { return index == 0; }
  bool Stopped() const { return (stopWord->load(std::memory_order_relaxed) & stopMask) != 0; }
  long Nodes() const { return stats.SearchNodes + stats.QuiesceNodes; }
  void PublishNodes() { publishedNodes.store(Nodes(), std::memory_order_relaxed); }
  void PublishIteration(int score) {
    publishedIteration.store(std::uint64_t{static_cast<std::uint8_t>(completedDepth)} << 48 |
                                 std::uint64_t{static_cast<std::uint16_t>(score + 32768)} << 32 |
                                 static_cast<std::uint32_t>(bestMove),
                             std::memory_order_relaxed);
  }
};

// The main thread's record: the search that Iterate runs, whose statistics
// the program prints.
inline SearchThread MainSearch;

// Zeroes the counters of a new search.
inline void ResetSearchStatistics(SearchThread& t) {
  t.stats = SearchStatistics{};
  t.hash = HashCounters{};
  t.publishedNodes.store(0, std::memory_order_relaxed);
  t.publishedIteration.store(0, std::memory_order_relaxed);
  t.completedDepth = 0;
}
