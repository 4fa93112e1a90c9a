// Knights, bishops, rooks and queens: mobility, outposts, files and ranks,
// pins and hanging pieces, and the attack sets the second stage of the
// evaluation builds once and shares between these terms.
#pragma once

#include <array>

#include "board/board.h"
#include "eval/relative.h"

// [colour][type]: the squares that colour's pieces of that type attack,
// sliders stopping at the first piece; [colour][0] is the union of the six.
inline thread_local SquareSet AttackSets[2][7];

// The squares each bishop, rook and queen on the board attacks, stopping
// at the first piece on each line, by square: the lookups BuildAttackSets
// makes once, which the piece terms read again instead of repeating them.
// Entries of squares without such a piece are stale.
inline thread_local SquareSet PieceReach[64];

// Pieces of either colour standing alone between an enemy slider and a
// more valuable or unprotected piece of their own behind them.
inline thread_local SquareSet PinnedSet;

// The last CountHungPieces result of each colour.
inline thread_local int HungCount[2];

// Squares where a knight or bishop of the colour is hard to drive away once
// no enemy pawn can come to attack it: the centre of the enemy half.
inline constexpr std::array<std::array<int, 64>, 2> OutpostSquare = [] {
  std::array<std::array<int, 64>, 2> table{};
  constexpr int firstFile[8] = {8, 8, 8, 2, 1, 2, 3, 8};  // by White's rank; 8 = none
  constexpr int lastFile[8] = {-1, -1, -1, 5, 6, 5, 4, -1};
  for (int rank = 0; rank < 8; ++rank)
    for (int file = firstFile[rank]; file <= lastFile[rank]; ++file) {
      table[White][rank * 8 + file] = 1;
      table[Black][(7 - rank) * 8 + file] = 1;
    }
  return table;
}();

// Fills AttackSets for both colours and PieceReach from the current position.
void BuildAttackSets();

// Fills PinnedSet. Reads AttackSets: a piece counts as protected when its
// own colour attacks its square.
void FindPinnedPieces();

// The pieces of `us` that are attacked by something cheaper or attacked and
// unprotected, plus one for a king in check; stored in HungCount[us] too.
int CountHungPieces(int us);

// The piece terms of `us`, larger is better for `us`. They read AttackSets'
// companions PinnedSet, Phase, PassedPawns and WeakPawns.
int ScoreKnights(int us);
int ScoreBishops(int us);
int ScoreRooks(int us);
int ScoreQueens(int us);

// The whole second stage for the side to move, larger is better for it: the
// hanging pieces and the piece terms of both colours. Fills AttackSets,
// PinnedSet and HungCount as the functions above do, but not PieceReach.
int ScoreStageTwo(int side);

// Cheap terms of the first stage, reading nothing but the position: a
// bishop shut in on a7/h7 (a2/h2) by a pawn it cannot take safely, and two
// heavy pieces together on the seventh rank. Both run at every evaluation
// and nearly always find nothing: the test that finds nothing is inline,
// the rest of each term is not.
int TrappedBishopsOnTrapSquares(int us);
int SeventhRankPairBonus(int us);

inline int TrappedBishopScore(int us) {
  constexpr SquareSet TrapSquares[2] = {SquareBitOf(48) | SquareBitOf(55),  // a7, h7
                                        SquareBitOf(8) | SquareBitOf(15)};  // a2, h2
  return (Board.pieceSets[us][Bishop] & TrapSquares[us]) ? TrappedBishopsOnTrapSquares(us) : 0;
}

inline int SeventhRankPairScore(int us) {
  const SquareSet heavy = (Board.pieceSets[us][Rook] | Board.pieceSets[us][Queen]) & RelativeRank(us, 7);
  return (heavy & (heavy - 1)) ? SeventhRankPairBonus(us) : 0;  // two or more
}
