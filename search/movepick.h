// Move ordering: in which order the searches try the moves of a node.
//
// Good moves first make alpha-beta cut off early. The order rests on four
// sources: the transposition table's move (HashMove), captures judged by the
// static exchange evaluator, quiet moves that cut off before at the same ply
// (killers), and quiet moves that were best anywhere in the tree (history).
//
// Each search context has its own tool:
//   RankRootMoves + PickBest   the root list, once per search
//   NextMove                   alpha-beta out of check: lazily, in phases
//   RankMoves + PickNextSorted alpha-beta in check (the evasion list)
//   RankMoves + PickBest       quiescence in check
//   RankCapturesByBound + PickBestCapture   quiescence out of check
#pragma once

#include <cstdint>

#include "board/bits.h"
#include "board/exchange.h"
#include "board/board.h"
#include "board/tables.h"
#include "search/search_thread.h"

// Moves are compared on from, to, promotion, castling and en passant: the
// captured-piece bits depend on the position the word was made in.
inline constexpr Move MoveIdentityMask = 0x607fff;
inline bool SameMove(Move a, Move b) { return ((a ^ b) & MoveIdentityMask) == 0; }

// The hash move, the killers, the history and the pickers' cursors are the
// searching thread's own (search/search_thread.h); every function here takes
// that thread's record.

// Phases of NextMove.
enum PickPhaseValue : int {
  PickStart = 1,      // hash move
  PickCaptures = 2,   // generate and score the captures
  PickNextCapture = 3,
  PickKillerA = 4,
  PickKillerB = 5,
  PickQuiet = 6,      // generate and score the quiet moves
  PickNextQuiet = 8,  // also the only phase of PickNextSorted
};

// Scores of RankMoves and RankCaptures that mark the bottom of the order.
inline constexpr int QuietMoveBase = -32767;   // a quiet move, no killer
inline constexpr int KillerMoveBase = -31767;  // a quiet move that is a killer
inline constexpr int CaptureBase = -30767;     // captures and promotions
inline constexpr int LosingCapture = -32767;   // RankCaptures: quiescence skips these

// Empties the killers, the history and the pickers: a new search.
void ClearMoveOrdering(SearchThread& t);

// A move gains for leaving a square far from d5 and for landing near e4.
inline int CentreGain(Move m) {
  constexpr int D5 = 35, E4 = 28;
  return ManhattanDistance[MoveFrom(m)][D5] - ManhattanDistance[MoveTo(m)][E4];
}

// 50 for a pawn move of `side` to a square no enemy pawn can stop from the
// front or the sides any more.
inline int PassedPushGain(Move m, int side) {
  if (PieceOn[MoveFrom(m)] != Pawn) return 0;
  return (PassedPawnZone[side][MoveTo(m)] & Board.pieceSets[side ^ 1][Pawn]) ? 0 : 50;
}

inline int HistoryOf(const SearchThread& t, int side, Move m) {
  return static_cast<std::int32_t>(t.historyScore[side][(m & (FromMask | ToMask))]);
}

// What the first capture of the move takes (a promotion: what the pawn
// becomes it is worth more); no exchange the move starts wins more.
inline int FirstCaptureGain(Move m) {
  const int promoted = PromoPiece(m);
  return promoted ? PieceValue[promoted] - 100 : (m & EnPassantFlag) ? 100 : PieceValue[PieceOn[MoveTo(m)]];
}

// Scores the root list (ply 1).
void RankRootMoves();

// Scores the list of `ply`: hash move, captures, killers, quiet moves.
void RankMoves(SearchThread& t, int ply);

// Scores a capture list for quiescence: gains by the victim, the rest by
// exchange value, losing captures at LosingCapture.
void RankCaptures(int ply);

// RankCaptures and PickBest for a list that may be cut off early: the
// captures that take less than the capturer's worth are first scored by
// what their first capture takes, and their exchanges are played out only
// when one would be picked on that bound. From `position` on, the list is
// then what RankCaptures and PickBest would have left, up to the entries
// still unpicked.
void RankCapturesByBound(int ply);
inline void PickBestCapture(int position, int ply);

// Brings the highest-scored entry from `position` to the end of the list of
// `ply` to `position` (the first of equals stays first).
inline void PickBest(int position, int ply) {
  MoveEntry* first = PlyList[ply] + position;
  MoveEntry* best = first;
  for (MoveEntry* e = first + 1; e < PlyList[ply + 1]; ++e)
    if (e->score > best->score) best = e;
  if (best != first) {
    MoveEntry t = *first;
    *first = *best;
    *best = t;
  }
}

// Hands out the entries of a ranked list, best first. Returns 0 when the
// list is exhausted. t.pickPhase[ply] = PickStart starts it.
int PickNextSorted(SearchThread& t, MoveEntry** out, int ply);

// Generates and hands out the moves of the node at `ply` in phases: hash
// move, captures (best exchange first), killers, quiet moves. Every
// pseudo-legal move comes exactly once. Returns 0 when none are left.
// t.pickPhase[ply] = PickStart starts it.
int NextMove(SearchThread& t, MoveEntry** out, int ply);

namespace movepick_detail {

// The first entry of [from, end) with the highest score (end > from).
// Scores come in no order, so a branch per entry would be mispredicted at
// every new best: both choices are conditional moves. Two running maxima,
// one over every other entry, halve the chain of comparisons that wait on
// each other; of two equal maxima the earlier entry is taken, as one pass
// from the front would take it.
inline MoveEntry* FirstBest(MoveEntry* from, MoveEntry* end) {
  MoveEntry* best0 = from;
  MoveEntry* best1 = from;
  int score0 = from->score, score1 = from->score;
  MoveEntry* e = from + 1;
  for (; e + 1 < end; e += 2) {
    const int a = e[0].score, b = e[1].score;
    const bool betterA = a > score0, betterB = b > score1;
    score0 = betterA ? a : score0;
    best0 = betterA ? e : best0;
    score1 = betterB ? b : score1;
    best1 = betterB ? e + 1 : best1;
  }
  if (e < end && e->score > score0) {
    score0 = e->score;
    best0 = e;
  }
  return (score1 > score0 || (score1 == score0 && best1 < best0)) ? best1 : best0;
}

// Marks a listed capture whose score is still only a bound; no move word
// has this bit otherwise.
inline constexpr Move ScoreIsBound = 0x40000000;

// The RankCaptures score of a capture that does not take something worth
// more than the capturer: its exchange value, or LosingCapture below 0.
inline int ExchangeRank(Move m) {
  const int gain = StaticExchange(m);
  return gain < 0 ? LosingCapture : gain;
}

}  // namespace movepick_detail

// Inline: the quiescence search calls this once per capture it looks at.
inline void PickBestCapture(int position, int ply) {
  MoveEntry* const first = PlyList[ply] + position;
  for (;;) {
    MoveEntry* best = movepick_detail::FirstBest(first, PlyList[ply + 1]);
    if (!(best->move & movepick_detail::ScoreIsBound)) {
      if (best != first) {
        MoveEntry t = *first;
        *first = *best;
        *best = t;
      }
      return;
    }
    best->move &= ~movepick_detail::ScoreIsBound;
    best->score = movepick_detail::ExchangeRank(best->move);
  }
}
