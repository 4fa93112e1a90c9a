// The transposition table: for positions already searched, the best move,
// the score with its bound type and the remaining depth.
//
// One table serves every searching thread: what one thread has searched the
// others find, which is what makes the parallel search more than several
// searches side by side. There are two tables, one per side to move, so the
// side need not be mixed into the key. Each position maps to a pair of neighbouring entries: the
// first keeps the deeper result (deep results are expensive to recompute),
// the second takes whatever the first does not keep, so a fresh shallow
// result is never lost either.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "board/board.h"
#include "board/keys.h"
#include "search/search_thread.h"

// One entry is three 64-bit words, each read and written as one atomic
// access, so that all threads can share the table without a lock. A thread
// may still read an entry while another writes it and get the words of two
// different stores; the first word holds the key XOR the other two, so such
// a torn entry decodes to a key that matches no position and counts as a
// miss, and a torn pair of data words is never taken for a result.
struct HashEntry {
  std::uint64_t check;      // the full PositionKey ^ moveScore ^ flagDepth
  std::uint64_t moveScore;  // the move in the low 32 bits, the score in the high 32
  std::uint64_t flagDepth;  // the flag in bits 0-7, the depth in bits 8-15
};
static_assert(sizeof(HashEntry) == 24, "a transposition entry is 24 bytes");

// An entry as read from the table, its key already checked against the
// data.
struct HashRecord {
  Key64 key;       // the full PositionKey of the stored position, 0 for an empty entry
  Move move;       // best move found; for quiescence the move that improved the score
  int score;       // mate scores relative to the storing node
  int flag;        // 0 empty, else one of HashFlag
  int depth;       // remaining depth of the storing search, 0 for quiescence
};

namespace transposition_detail {
inline std::uint64_t LoadWord(std::uint64_t& word) {
  return std::atomic_ref<std::uint64_t>(word).load(std::memory_order_relaxed);
}
inline void StoreWord(std::uint64_t& word, std::uint64_t value) {
  std::atomic_ref<std::uint64_t>(word).store(value, std::memory_order_relaxed);
}
inline int FlagOf(std::uint64_t flagDepth) { return static_cast<int>(flagDepth & 0xff); }
inline int DepthOf(std::uint64_t flagDepth) { return static_cast<int>((flagDepth >> 8) & 0xff); }
}  // namespace transposition_detail

inline HashRecord LoadEntry(HashEntry& entry) {
  using namespace transposition_detail;
  const std::uint64_t moveScore = LoadWord(entry.moveScore), flagDepth = LoadWord(entry.flagDepth);
  const std::uint64_t key = LoadWord(entry.check) ^ moveScore ^ flagDepth;
  return {key, static_cast<Move>(static_cast<std::uint32_t>(moveScore)),
          static_cast<int>(static_cast<std::int32_t>(moveScore >> 32)), FlagOf(flagDepth), DepthOf(flagDepth)};
}

// Whether anything has been stored since the tables were last made or
// emptied: emptying tables that hold nothing (a new game right after the
// program started, or two resets in a row) writes the whole table for
// nothing. Read at every store, written there only on the first one.
inline std::atomic<bool> TransTablesWritten{false};

inline void StoreEntry(HashEntry& entry, const HashRecord& r) {
  using namespace transposition_detail;
  if (!TransTablesWritten.load(std::memory_order_relaxed)) TransTablesWritten.store(true, std::memory_order_relaxed);
  const std::uint64_t moveScore =
      static_cast<std::uint32_t>(r.move) | (std::uint64_t{static_cast<std::uint32_t>(r.score)} << 32);
  const std::uint64_t flagDepth = static_cast<std::uint64_t>(r.flag & 0xff) | (static_cast<std::uint64_t>(r.depth & 0xff) << 8);
  StoreWord(entry.check, r.key ^ moveScore ^ flagDepth);
  StoreWord(entry.moveScore, moveScore);
  StoreWord(entry.flagDepth, flagDepth);
}

// Copies the words of one entry to another as they are: an entry torn
// while being copied stays detectable.
inline void CopyEntry(HashEntry& to, HashEntry& from) {
  using namespace transposition_detail;
  if (!TransTablesWritten.load(std::memory_order_relaxed)) TransTablesWritten.store(true, std::memory_order_relaxed);
  StoreWord(to.check, LoadWord(from.check));
  StoreWord(to.moveScore, LoadWord(from.moveScore));
  StoreWord(to.flagDepth, LoadWord(from.flagDepth));
}

// Stored bound types and probe results. TooShallow is only ever a probe
// result: the entry has the position but was searched less deeply, so the
// search takes its move for ordering and nothing else.
enum HashFlag : int {
  HashMiss = 0,
  ExactScore = 1,
  LowerBound = 2,
  UpperBound = 3,
  TooShallow = 4,
  QuiescenceEntry = 5,
};

inline HashEntry* TransTable[2];  // [side to move], HashSize entries each
// Entries in each table: at least MinHashSize once sized, 0 = not yet sized.
// A power of two when sized by a slot count (the prompt's hashsize, -s, and
// every pinned search tree); any number when sized to a front end's
// megabytes, so that the table fills what was asked for.
inline std::uint32_t HashSize;
inline std::uint64_t SlotMask;       // HashSize - 1 for a power-of-two table
inline std::uint64_t HashPairCount;  // HashSize / 2 (rounded down) for any other table, 0 for a power of two

inline constexpr std::uint32_t MinHashSize = 1024;
inline constexpr std::uint32_t MaxHashSize = 1u << 26;  // 67108864 slots, 3 GiB for both tables

// Scores beyond this are mates: a side mated at ply p scores p - 32769.
inline constexpr int MateThreshold = 32512;

// "Success=%ld%%" and "Collision=%ld%%" of the statistics line.
inline long HashSuccessPercent(const HashCounters& c) {
  return static_cast<long>(static_cast<unsigned long>(c.hits) * 100 / (static_cast<unsigned long>(c.probes) + 1));
}
inline long HashCollisionPercent(const HashCounters& c) {
  return static_cast<long>(static_cast<unsigned long>(c.collisions) * 100 /
                           (static_cast<unsigned long>(c.stores) + 1));
}

// Rounds a requested slot count down to a power of two within
// [MinHashSize, MaxHashSize] and sets HashSize, SlotMask and PawnSlotMask.
// Any 64-bit request is safe: negative ones count as 0. Does not allocate.
// Tells the size it chose unless in engine mode or without `report` (a
// tool that sizes the table for itself and puts the user's size back).
void SetHashSize(std::int64_t requested, bool report = true);

// Sizes the table to exactly `requested` entries per table, kept within
// [MinHashSize, MaxHashSize] (a request beyond is no mistake: a front end's
// largest Hash asks for more). A power of two is indexed by its mask as
// SetHashSize's tables are, any other count by a multiply-and-shift of the
// key onto its HashSize / 2 pairs (an odd count's last entry is never
// used). Tells the size as SetHashSize does. Does not allocate.
void SetHashEntries(std::int64_t requested, bool report = true);

// (Re)allocates both transposition tables for HashSize, zero-filled, halving
// the size while memory is short and ending the program when even the
// smallest size fails; creates the pawn tables once. Prints the sizes unless
// in engine mode or without `report`. Sizes the table first if nothing has
// sized it yet.
void AllocateHashTables(bool report = true);

// Releases the transposition and pawn tables (at quit).
void FreeHashTables();

// The pawn tables of the calling thread (each thread has its own): made
// zero-filled unless they exist; false when memory is short. Freed again.
bool AllocatePawnTables();
void FreePawnTables();

// Empty every entry: a new game or position must not see old results.
void ClearTransTables();
void ClearPawnTables();

// Test hooks standing in for a machine short of memory: the next `count`
// transposition-table allocations fail; any transposition table larger than
// `bytes` fails (0 = no limit). LargestTransRequest is the largest table
// size, in bytes, ever asked for. ResetTransAllocationHooks undoes all three.
void FailNextTransAllocations(int count);
void LimitTransAllocations(std::size_t bytes);
std::size_t LargestTransRequest();
void ResetTransAllocationHooks();

// The search works with scores relative to the root; a mate score in the
// table is held relative to the node that stored it, so that the same
// position reached at another ply reads the right distance to mate.
inline int ScoreToTable(int score, int ply) {
  if (score > MateThreshold) return score + ply;
  if (score < -MateThreshold) return score - ply;
  return score;
}
inline int ScoreFromTable(int score, int ply) {
  if (score > MateThreshold) return score - ply;
  if (score < -MateThreshold) return score + ply;
  return score;
}

// The index of the first entry of the pair of a position with key `key`.
// A power-of-two table takes the key's low bits, as it always has: the
// pinned search trees depend on which positions share a pair. Any other
// table maps the key onto its pairs by the high half of key x pairs, which
// spreads the keys evenly over a table of any size at the cost of one
// multiplication.
inline std::uint64_t PairIndex(Key64 key) {
  if (HashPairCount == 0) return key & SlotMask & ~std::uint64_t{1};
  __extension__ typedef unsigned __int128 Wide;
  return 2 * static_cast<std::uint64_t>((static_cast<Wide>(key) * HashPairCount) >> 64);
}

// The first entry of the current position's pair in the table of `colour`.
inline HashEntry* HashPair(int colour) { return TransTable[colour] + PairIndex(PositionKey); }

// Asks the memory for the pair of the position just reached, for side
// `colour` to move, while the move maker's caller does other work: the
// search calls this right after making a move, and the probe of the child
// node then finds the pair in the cache.
// The address is computed as a number: without a table (a search with the
// table off) it is no pointer to anything, and a prefetch of it is a no-op.
inline void PrefetchPair(int colour) {
  const std::uintptr_t pair =
      reinterpret_cast<std::uintptr_t>(TransTable[colour]) + PairIndex(PositionKey) * sizeof(HashEntry);
  __builtin_prefetch(reinterpret_cast<const void*>(pair));
  __builtin_prefetch(reinterpret_cast<const void*>(pair + 2 * sizeof(HashEntry) - 1));
}

// The same for the position after the move `m` of the side to move, before
// it is made: its key is guessed from the pieces that move and the one taken
// (castling, promotion and the rights or en-passant square a move changes are
// left out: the guess then asks for the wrong pair, which costs only the
// fetch). Always inlined: the compiler takes a call whose only effect is a
// prefetch for one without effect, and drops it.
[[gnu::always_inline]] inline void PrefetchPairAfter(Move m) {
  const int side = Board.sideToMove, x = side ^ 1;
  const int to = MoveTo(m), from = MoveFrom(m), mover = PieceOn[from];
  Key64 key = PositionKey ^ BlackToMoveKey ^ PieceKeys[side][mover][from] ^ PieceKeys[side][mover][to] ^
              PieceKeys[x][PieceOn[to]][to];
  if (Board.epSquare >= 0) key ^= EpKeys[Board.epSquare];
  const std::uintptr_t pair =
      reinterpret_cast<std::uintptr_t>(TransTable[x]) + PairIndex(key) * sizeof(HashEntry);
  __builtin_prefetch(reinterpret_cast<const void*>(pair));
}

// Looks the current position up for the side `colour`. On a hit gives out the
// stored move and score (a mate score made root-relative for `ply`) and
// returns the stored flag, QuiescenceEntry for an entry stored by the
// quiescence search, or TooShallow for an entry searched less deeply than
// `depth` (a mate is a mate at any depth, so a mate score is used anyway).
// Returns HashMiss when neither entry of the pair holds the position.
inline int TtProbe(HashCounters& counters, int colour, int depth, int ply, int* score, Move* move) {
  ++counters.probes;
  HashEntry* pair = HashPair(colour);
  HashRecord entry = LoadEntry(pair[0]);
  if (entry.key != PositionKey) {
    entry = LoadEntry(pair[1]);
    if (entry.key != PositionKey) return HashMiss;
  }
  ++counters.hits;
  *move = entry.move;
  *score = entry.score;
  if (entry.depth == 0) return QuiescenceEntry;
  bool mate = entry.score > MateThreshold || entry.score < -MateThreshold;
  if (entry.depth < depth && !mate) return TooShallow;
  *score = ScoreFromTable(entry.score, ply);
  return entry.flag;
}

// Records the result of a search of the current position for side `colour`
// with window (alpha, beta). Depth 0 marks a quiescence result.
inline void TtStore(HashCounters& counters, int colour, int depth, int ply, int alpha, int beta, int score, Move move) {
  using namespace transposition_detail;
  HashEntry* first = HashPair(colour);
  HashEntry* target;
  const std::uint64_t firstFlagDepth = LoadWord(first->flagDepth);
  if (depth < DepthOf(firstFlagDepth)) {
    target = first + 1;
    if (FlagOf(LoadWord(target->flagDepth)) != HashMiss) ++counters.collisions;
  } else {
    if (FlagOf(firstFlagDepth) != HashMiss) {
      CopyEntry(first[1], *first);
      ++counters.collisions;
    }
    target = first;
  }
  ++counters.stores;
  int flag;
  if (depth == 0)
    flag = QuiescenceEntry;
  else if (score >= beta)
    flag = LowerBound;
  else
    flag = score <= alpha ? UpperBound : ExactScore;
  StoreEntry(*target, {PositionKey, move, ScoreToTable(score, ply), flag, depth});
}

// For walking the principal variation: finds the entry of the current
// position whose score continues the line of root score `score` at `ply`
// (the same score on the root side's plies, its negation on the other
// side's) and gives out its move. Depth and flag do not matter here.
inline int FindPvMove(int colour, int ply, int score, Move* move) {
  HashEntry* pair = HashPair(colour);
  for (int k = 0; k < 2; ++k) {
    const HashRecord entry = LoadEntry(pair[k]);
    int stored = ScoreFromTable(entry.score, ply);
    bool continues = (ply % 2 == 0) ? stored + score == 0 : stored == score;
    if (entry.key == PositionKey && continues) {
      *move = entry.move;
      return 1;
    }
  }
  return 0;
}
