// What the current search counted: nodes, repetitions, cut-offs and
// extensions. Each counter is named by the label the statistics block prints
// it under ("RptCnt=", "Ext: Chk=", ...), so a reader finds it from the
// output. Iterate zeroes them all.
#pragma once

inline long SearchNodes;   // moves made by the alpha-beta and root searches
inline long QuiesceNodes;  // moves made by the quiescence search
inline int SelDepth;       // the deepest ply any search node reached

inline long RptCnt;   // repetitions found inside the search
inline long NullCut;  // null-move cut-offs
inline long FutlCut;  // quiet moves pruned by futility

// Extensions by kind, printed on the "Ext:" line.
namespace Ext {
inline long Chk;     // the side to move is in check
inline long Recap;   // a capture restored the material balance of the root
inline long Pawn;    // a promotion, or a pawn reaching the sixth or seventh rank
inline long OneRep;  // the only legal reply to a check
inline long Horz;    // a check answered by a block that left the blocker hanging
inline long Mate;    // passing would lose to a mate
inline long KThrt;   // the last move created a queen contact threat at the king
}  // namespace Ext

inline void ResetSearchStatistics() {
  SearchNodes = QuiesceNodes = 0;
  SelDepth = 0;
  RptCnt = NullCut = FutlCut = 0;
  Ext::Chk = Ext::Recap = Ext::Pawn = Ext::OneRep = Ext::Horz = Ext::Mate = Ext::KThrt = 0;
}
