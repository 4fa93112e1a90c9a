#include "eval/evaluate.h"

#include <cstdint>

#include "board/bits.h"
#include "board/tables.h"
#include "eval/endings.h"
#include "eval/king.h"
#include "eval/material_draws.h"
#include "eval/pawn_hash.h"
#include "eval/pawns.h"
#include "eval/pieces.h"

namespace {

// Scores beyond this lie in mate territory; a window out there needs no
// positional judgement.
constexpr int MateBound = 32512;

// The side that is ahead by at least two pawns wants to trade pieces and to
// keep pawns: 4 for each piece gone since the search started, -8 for each
// pawn gone. RootPieceCount counts the kings and `pieces` does not, so the
// side ahead also gains a constant 8.
int TradeDownBonus(int balance) {
  if (balance > -200 && balance < 200) return 0;
  const int pieces = CountSquares(NonPawnSet[White] | NonPawnSet[Black]);
  const int pawns = CountSquares(Board.pieceSets[White][Pawn] | Board.pieceSets[Black][Pawn]);
  const int bonus = (RootPieceCount - pieces) * 4 + (pawns - RootPawnCount) * 8;
  return balance >= 200 ? bonus : -bonus;
}

// The last three steps of every general evaluation, lazy exits included.
inline int Finish(int score, int side, int balance) {
  score += TradeDownBonus(balance);
  if (Phase > 5 && OppositeBishopsOnly()) score /= 2;
  return UnlessWinnerCannotMate(score, side);
}

}  // namespace

int EvaluatePosition(int alpha, int beta) {
  const int side = Board.sideToMove, opp = side ^ 1;
  const int balance = Board.materialTotal[side] - Board.materialTotal[opp];

  if (alpha > MateBound || beta < -MateBound) return balance;

  // Endings scored directly.
  if (Board.materialTotal[White] + Board.materialTotal[Black] == 100) return ScoreKPK(side);
  if (Board.materialTotal[opp] == 0 && Board.pieceSets[side][Pawn] == 0) return ScoreBareKing(side, opp);
  if (Board.materialTotal[side] == 0 && Board.pieceSets[opp][Pawn] == 0) return ScoreBareKing(side, side);

  ++EvalCount;
  // The pawn terms come after the development terms: their two pawn hash
  // entries are asked for now, so that the probes find them in the cache.
  // The addresses are numbers: a thread without pawn tables prefetches
  // nothing.
  for (PawnHashEntry* table : PawnHashTable)
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(table) +
                                                     (PawnKey & PawnSlotMask) * sizeof(PawnHashEntry)));
  for (int c = White; c <= Black; ++c) {
    const SquareSet* sets = Board.pieceSets[c];
    NonPawnSet[c] = sets[Knight] | sets[Bishop] | sets[Rook] | sets[Queen];
  }
  Phase = 8 - (Board.materialTotal[White] + Board.materialTotal[Black]) / 1150;

  // First lazy exit: the material alone is so far outside the window that no
  // positional score seen so far in this search could bring it back.
  if (Phase <= 6 && (balance + MaxPosnScore[side] < alpha || balance - MaxPosnScore[opp] > beta))
    return Finish(balance, side, balance);

  // Stage one: the cheap terms. The king terms read the weak pawns that the
  // pawn terms leave, so the order is fixed.
  int s1 = DevelopmentBalance(side);
  s1 += PawnsBalance(side);
  s1 += KingBalance(side);
  s1 += TrappedBishopScore(side) - TrappedBishopScore(opp);
  s1 += SeventhRankPairScore(side) - SeventhRankPairScore(opp);

  // Second lazy exit, with the largest second-stage swing the side to move
  // has had so far on both edges.
  const int L = Lazy[side];
  if (s1 + balance + L < alpha || s1 + balance - L > beta) return Finish(s1 + balance, side, balance);

  // Stage two: attack sets, hanging and pinned pieces, the piece terms.
  ++FullEvalCount;
  const int s2 = ScoreStageTwo(side);
  if (s2 > Lazy[side]) Lazy[side] = s2;
  if (s1 + s2 > MaxPosnScore[side]) MaxPosnScore[side] = s1 + s2;
  return Finish(s1 + s2 + balance, side, balance);
}
