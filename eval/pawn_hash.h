// The pawn hash: one table per colour that caches the part of the pawn
// structure score that depends on nothing but the pawns and the game phase.
// Pawn moves are rare compared with piece moves, so most evaluations find
// their structure here and run only the cheap pattern terms.
//
// The tables are sized, allocated and cleared together with the
// transposition table (search/transposition.cpp); the evaluation probes
// and fills them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board/board.h"

// 32 bytes, so that two entries share a cache line.
struct PawnHashEntry {
  std::uint32_t key32;  // upper half of PawnKey
  SquareSet passed;     // PassedPawns of the colour
  SquareSet weak;       // WeakPawns of the colour (isolated and backward)
  std::int32_t score;   // the cached structure score
  std::int32_t phase;   // the Phase the score was computed in: the passed,
                        // doubled and backward terms depend on it
};
static_assert(sizeof(PawnHashEntry) == 32, "a pawn hash entry is 32 bytes");

inline constexpr int PawnHashEntries = 512;
inline constexpr std::size_t PawnTableBytes = PawnHashEntries * sizeof(PawnHashEntry);  // 16384

// Each searching thread has tables of its own (a thread-safe shared pawn
// table would cost more than the few misses of a private one): the main
// thread's are made with the transposition table, a helper's when the
// helper starts.
inline thread_local PawnHashEntry* PawnHashTable[2];  // [colour], PawnHashEntries entries each
inline std::uint64_t PawnSlotMask = PawnHashEntries - 1;

// Statistics of the current search: a probe for every evaluation of a colour
// that has pawns, a hit for every match.
inline thread_local long PawnHashProbes;
inline thread_local long PawnHashHits;

// "Pawn=%ld%%" of the statistics line.
inline long PawnHitPercent() {
  return static_cast<long>(static_cast<unsigned long>(PawnHashHits) * 100 /
                           (static_cast<unsigned long>(PawnHashProbes) + 1));
}
