// The transposition table: for positions already searched, the best move,
// the score with its bound type and the remaining depth.
//
// There are two tables, one per side to move, so the side need not be mixed
// into the key. Each position maps to a pair of neighbouring entries: the
// first keeps the deeper result (deep results are expensive to recompute),
// the second takes whatever the first does not keep, so a fresh shallow
// result is never lost either.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board/board.h"

struct HashEntry {
  std::uint64_t key;   // the full PositionKey of the stored position
  std::int32_t move;   // best move found; for quiescence the move that improved the score
  std::int32_t score;  // mate scores relative to the storing node
  std::uint8_t flag;   // 0 empty, else one of HashFlag
  std::uint8_t depth;  // remaining depth of the storing search, 0 for quiescence
};
static_assert(sizeof(HashEntry) == 24, "a transposition entry is 24 bytes");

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
inline std::uint32_t HashSize;    // power of two, at least MinHashSize once sized; 0 = not yet sized
inline std::uint64_t SlotMask;    // HashSize - 1

inline constexpr std::uint32_t MinHashSize = 1024;
inline constexpr std::uint32_t MaxHashSize = 1u << 26;  // 67108864 slots, 3 GiB for both tables

// Scores beyond this are mates: a side mated at ply p scores p - 32769.
inline constexpr int MateThreshold = 32512;

// Statistics of the current search, reset by Iterate.
inline long HashProbes;
inline long HashHits;
inline long HashStores;
inline long HashCollisions;  // stores into an occupied entry

// Zeroes the transposition and pawn hash counters.
void ResetHashCounters();

// "Success=%ld%%" and "Collision=%ld%%" of the statistics line.
inline long HashSuccessPercent() {
  return static_cast<long>(static_cast<unsigned long>(HashHits) * 100 / (static_cast<unsigned long>(HashProbes) + 1));
}
inline long HashCollisionPercent() {
  return static_cast<long>(static_cast<unsigned long>(HashCollisions) * 100 /
                           (static_cast<unsigned long>(HashStores) + 1));
}

// Rounds a requested slot count down to a power of two within
// [MinHashSize, MaxHashSize] and sets HashSize, SlotMask and PawnSlotMask.
// Any 64-bit request is safe: negative ones count as 0. Does not allocate.
void SetHashSize(std::int64_t requested);

// (Re)allocates both transposition tables for HashSize, zero-filled, halving
// the size while memory is short and ending the program when even the
// smallest size fails; creates the pawn tables once. Prints the sizes unless
// in engine mode. Sizes the table first if nothing has sized it yet.
void AllocateHashTables();

// Releases the transposition and pawn tables (at quit).
void FreeHashTables();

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

// The first entry of the current position's pair in the table of `colour`.
inline HashEntry* HashPair(int colour) { return TransTable[colour] + (PositionKey & SlotMask & ~std::uint64_t{1}); }

// Looks the current position up for the side `colour`. On a hit gives out the
// stored move and score (a mate score made root-relative for `ply`) and
// returns the stored flag, QuiescenceEntry for an entry stored by the
// quiescence search, or TooShallow for an entry searched less deeply than
// `depth` (a mate is a mate at any depth, so a mate score is used anyway).
// Returns HashMiss when neither entry of the pair holds the position.
inline int TtProbe(int colour, int depth, int ply, int* score, Move* move) {
  ++HashProbes;
  HashEntry* entry = HashPair(colour);
  if (entry->key != PositionKey) {
    ++entry;
    if (entry->key != PositionKey) return HashMiss;
  }
  ++HashHits;
  *move = entry->move;
  *score = entry->score;
  if (entry->depth == 0) return QuiescenceEntry;
  bool mate = entry->score > MateThreshold || entry->score < -MateThreshold;
  if (entry->depth < depth && !mate) return TooShallow;
  *score = ScoreFromTable(entry->score, ply);
  return entry->flag;
}

// Records the result of a search of the current position for side `colour`
// with window (alpha, beta). Depth 0 marks a quiescence result.
inline void TtStore(int colour, int depth, int ply, int alpha, int beta, int score, Move move) {
  HashEntry* first = HashPair(colour);
  HashEntry* target;
  if (depth < first->depth) {
    target = first + 1;
    if (target->flag != HashMiss) ++HashCollisions;
  } else {
    if (first->flag != HashMiss) {
      first[1] = *first;
      ++HashCollisions;
    }
    target = first;
  }
  ++HashStores;
  target->key = PositionKey;
  target->depth = static_cast<std::uint8_t>(depth);
  target->move = move;
  if (depth == 0)
    target->flag = QuiescenceEntry;
  else if (score >= beta)
    target->flag = LowerBound;
  else
    target->flag = score <= alpha ? UpperBound : ExactScore;
  target->score = ScoreToTable(score, ply);
}

// For walking the principal variation: finds the entry of the current
// position whose score continues the line of root score `score` at `ply`
// (the same score on the root side's plies, its negation on the other
// side's) and gives out its move. Depth and flag do not matter here.
inline int FindPvMove(int colour, int ply, int score, Move* move) {
  HashEntry* pair = HashPair(colour);
  for (int k = 0; k < 2; ++k) {
    const HashEntry& entry = pair[k];
    int stored = ScoreFromTable(entry.score, ply);
    bool continues = (ply % 2 == 0) ? stored + score == 0 : stored == score;
    if (entry.key == PositionKey && continues) {
      *move = entry.move;
      return 1;
    }
  }
  return 0;
}
