// The modern search's use of the shared transposition table. It keeps the
// entry layout of the table (search/transposition.h) and adds, in bits the
// classic search never reads, the static evaluation of the position (so a
// node found in the table need not evaluate again) and the number of the
// search that stored it (so results of earlier moves give way to fresh
// ones). The bound flags are the classic ones: the thinking lines walk the
// table the same way in both styles.
#pragma once

#include <cstdint>

#include "search/modern_state.h"
#include "search/transposition.h"

// Bumped at the start of every modern search; only its low 8 bits are kept.
inline std::uint32_t ModernTableAge = 0;

struct ModernProbe {
  bool hit = false;
  Move move = 0;
  int score = 0;        // root-relative for the probing ply
  int depth = -1;
  int flag = HashMiss;  // ExactScore, LowerBound or UpperBound
  int staticEval = NoEval;
};

namespace modern_table_detail {
inline int EvalOf(std::uint64_t flagDepth) { return static_cast<std::int16_t>((flagDepth >> 16) & 0xffff); }
inline unsigned AgeOf(std::uint64_t flagDepth) { return static_cast<unsigned>((flagDepth >> 32) & 0xff); }
inline Key64 KeyOf(HashEntry& e, std::uint64_t* moveScore, std::uint64_t* flagDepth) {
  using namespace transposition_detail;
  *moveScore = LoadWord(e.moveScore);
  *flagDepth = LoadWord(e.flagDepth);
  return LoadWord(e.check) ^ *moveScore ^ *flagDepth;
}
}  // namespace modern_table_detail

inline ModernProbe ModernTtProbe(HashCounters& counters, int colour, int ply) {
  using namespace modern_table_detail;
  ModernProbe p;
  ++counters.probes;
  HashEntry* pair = HashPair(colour);
  for (int k = 0; k < 2; ++k) {
    std::uint64_t moveScore, flagDepth;
    if (KeyOf(pair[k], &moveScore, &flagDepth) != PositionKey) continue;
    const int flag = transposition_detail::FlagOf(flagDepth);
    if (flag == HashMiss) continue;
    ++counters.hits;
    p.hit = true;
    p.move = static_cast<Move>(static_cast<std::uint32_t>(moveScore));
    p.score = ScoreFromTable(static_cast<int>(static_cast<std::int32_t>(moveScore >> 32)), ply);
    // The quiescence search stores depth 0 under its own flag in the
    // classic style; here depth 0 is a quiescence result with a real bound.
    p.flag = flag;
    p.depth = transposition_detail::DepthOf(flagDepth);
    p.staticEval = EvalOf(flagDepth);
    return p;
  }
  return p;
}

// Stores a result: the slot of the same position if there is one, else the
// first slot when the result is at least as deep as what it holds or that
// is from an earlier search (its old content moves to the second), else
// the second. A store without a move keeps the move already known.
inline void ModernTtStore(HashCounters& counters, int colour, int ply, int depth, int flag, int score, int staticEval,
                          Move move) {
  using namespace transposition_detail;
  using namespace modern_table_detail;
  HashEntry* pair = HashPair(colour);
  const unsigned age = ModernTableAge & 0xff;
  std::uint64_t ms0, fd0, ms1, fd1;
  const Key64 k0 = KeyOf(pair[0], &ms0, &fd0), k1 = KeyOf(pair[1], &ms1, &fd1);
  HashEntry* target;
  Move known = 0;
  if (k0 == PositionKey) {
    target = &pair[0];
    known = static_cast<Move>(static_cast<std::uint32_t>(ms0));
  } else if (k1 == PositionKey) {
    target = &pair[1];
    known = static_cast<Move>(static_cast<std::uint32_t>(ms1));
    // A deeper result of the same position belongs in the first slot.
    if (depth >= DepthOf(fd0) || AgeOf(fd0) != age) {
      if (FlagOf(fd0) != HashMiss) CopyEntry(pair[1], pair[0]);
      target = &pair[0];
    }
  } else if (depth >= DepthOf(fd0) || AgeOf(fd0) != age || FlagOf(fd0) == HashMiss) {
    if (FlagOf(fd0) != HashMiss) {
      CopyEntry(pair[1], pair[0]);
      ++counters.collisions;
    }
    target = &pair[0];
  } else {
    if (FlagOf(fd1) != HashMiss) ++counters.collisions;
    target = &pair[1];
  }
  ++counters.stores;
  if (move == 0) move = known;
  if (!TransTablesWritten.load(std::memory_order_relaxed)) TransTablesWritten.store(true, std::memory_order_relaxed);
  const std::uint64_t moveScore = static_cast<std::uint32_t>(move & 0xffffff) |
                                  (std::uint64_t{static_cast<std::uint32_t>(ScoreToTable(score, ply))} << 32);
  const std::uint64_t flagDepth = static_cast<std::uint64_t>(flag & 0xff) |
                                  (static_cast<std::uint64_t>(depth < 0 ? 0 : depth & 0xff) << 8) |
                                  (static_cast<std::uint64_t>(static_cast<std::uint16_t>(staticEval)) << 16) |
                                  (static_cast<std::uint64_t>(age) << 32);
  StoreWord(target->check, PositionKey ^ moveScore ^ flagDepth);
  StoreWord(target->moveScore, moveScore);
  StoreWord(target->flagDepth, flagDepth);
}
