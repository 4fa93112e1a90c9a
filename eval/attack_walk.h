// One walk over a colour's men that fills the colour's AttackSets and shows
// each knight, bishop, rook and queen with the squares it attacks to a
// visitor. The piece terms of the evaluation are such a visitor: they read
// the slider lookups the attack sets need instead of repeating them.
#pragma once

#include "board/attacks.h"
#include "board/bits.h"
#include "board/tables.h"
#include "eval/pieces.h"
#include "eval/relative.h"

// Pawn captures of a whole set at once: a shift by 7 or 9 moves every square
// one rank and one file, with the file that would wrap round masked off.
template <int C>
inline SquareSet PawnCapturesOf(SquareSet pawns) {
  if constexpr (C == White) return ((pawns & ~FileA) >> 7) | ((pawns & ~FileH) >> 9);
  else return ((pawns & ~FileA) << 9) | ((pawns & ~FileH) << 7);
}

// The visitor has OnKnight, OnBishop, OnRook and OnQueen, each taking the
// square of the piece and the squares it attacks (sliders stopping at the
// first piece).
template <int C, typename Visitor>
inline void WalkAttacks(Visitor& visit) {
  const SquareSet* own = Board.pieceSets[C];
  SquareSet knights = 0, bishops = 0, rooks = 0, queens = 0;
  for (SquareSet b = own[Knight]; b;) {
    const int s = PopFirstSquare(b);
    const SquareSet reach = StepTargets[Knight][s];
    knights |= reach;
    visit.OnKnight(s, reach);
  }
  for (SquareSet b = own[Bishop]; b;) {
    const int s = PopFirstSquare(b);
    const SquareSet reach = BishopAttacksFrom(s);
    bishops |= reach;
    visit.OnBishop(s, reach);
  }
  for (SquareSet b = own[Rook]; b;) {
    const int s = PopFirstSquare(b);
    const SquareSet reach = RookAttacksFrom(s);
    rooks |= reach;
    visit.OnRook(s, reach);
  }
  for (SquareSet b = own[Queen]; b;) {
    const int s = PopFirstSquare(b);
    const SquareSet reach = QueenAttacksFrom(s);
    queens |= reach;
    visit.OnQueen(s, reach);
  }
  SquareSet* sets = AttackSets[C];
  const SquareSet pawns = PawnCapturesOf<C>(own[Pawn]);
  const SquareSet king = StepTargets[King][Board.kingSquare[C]];
  sets[Pawn] = pawns;
  sets[Knight] = knights;
  sets[Bishop] = bishops;
  sets[Rook] = rooks;
  sets[Queen] = queens;
  sets[King] = king;
  sets[Empty] = pawns | knights | bishops | rooks | queens | king;
}
