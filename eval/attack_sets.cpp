// The shared facts of the second evaluation stage: what each colour attacks,
// which pieces are pinned, which hang.
#include "board/attacks.h"
#include "board/bits.h"
#include "board/tables.h"
#include "eval/pieces.h"

namespace {

constexpr SquareSet FileA = SquareSet{0x8080808080808080};
constexpr SquareSet FileH = SquareSet{0x0101010101010101};

// Pawn captures of a whole set at once: a shift by 7 or 9 moves every square
// one rank and one file, with the file that would wrap round masked off.
inline SquareSet PawnAttacks(int c, SquareSet pawns) {
  if (c == White) return ((pawns & ~FileA) >> 7) | ((pawns & ~FileH) >> 9);
  return ((pawns & ~FileA) << 9) | ((pawns & ~FileH) << 7);
}

inline bool SingleSquare(SquareSet b) { return b != 0 && (b & (b - 1)) == 0; }

// Pieces of colour t standing alone between the slider on s (pattern
// `type`) and one of `targets`.
inline void AddPinsBy(int s, int type, SquareSet targets, int t) {
  for (SquareSet x = targets & StepTargets[type][s]; x;) {
    const int target = PopFirstSquare(x);
    const SquareSet between = PathTo[s][target] & SquareClearMask[target] & Board.occupied;
    if (SingleSquare(between) && (between & Board.colourSets[t])) PinnedSet |= between;
  }
}

}  // namespace

void BuildAttackSets() {
  for (int c = White; c <= Black; ++c) {
    const SquareSet* own = Board.pieceSets[c];
    SquareSet* sets = AttackSets[c];
    sets[Pawn] = PawnAttacks(c, own[Pawn]);
    sets[Knight] = sets[Bishop] = sets[Rook] = sets[Queen] = 0;
    for (SquareSet b = own[Knight]; b;) sets[Knight] |= StepTargets[Knight][PopFirstSquare(b)];
    for (SquareSet b = own[Bishop]; b;) {
      const int s = PopFirstSquare(b);
      sets[Bishop] |= PieceReach[s] = BishopAttacksFrom(s);
    }
    for (SquareSet b = own[Rook]; b;) {
      const int s = PopFirstSquare(b);
      sets[Rook] |= PieceReach[s] = RookAttacksFrom(s);
    }
    for (SquareSet b = own[Queen]; b;) {
      const int s = PopFirstSquare(b);
      sets[Queen] |= PieceReach[s] = QueenAttacksFrom(s);
    }
    sets[King] = StepTargets[King][Board.kingSquare[c]];
    sets[Empty] = sets[Pawn] | sets[Knight] | sets[Bishop] | sets[Rook] | sets[Queen] | sets[King];
  }
}

// A piece is pinned here when moving it would uncover an attack on something
// worth more than the attacker, or on something left unprotected behind it.
void FindPinnedPieces() {
  PinnedSet = 0;
  for (int a = White; a <= Black; ++a) {
    const int t = a ^ 1;
    const SquareSet* target = Board.pieceSets[t];
    const SquareSet loose = ~AttackSets[t][Empty];
    const SquareSet byBishop = target[Queen] | target[Rook] | target[King] | ((target[Knight] | target[Bishop]) & loose);
    const SquareSet byRook = target[King] | target[Queen] | ((target[Knight] | target[Bishop] | target[Rook]) & loose);
    const SquareSet byQueen =
        target[King] | ((target[Knight] | target[Bishop] | target[Rook] | target[Queen]) & loose);
    const SquareSet* attacker = Board.pieceSets[a];
    for (SquareSet b = attacker[Bishop]; b;) AddPinsBy(PopFirstSquare(b), Bishop, byBishop, t);
    for (SquareSet b = attacker[Rook]; b;) AddPinsBy(PopFirstSquare(b), Rook, byRook, t);
    for (SquareSet b = attacker[Queen]; b;) AddPinsBy(PopFirstSquare(b), Queen, byQueen, t);
  }
}

int CountHungPieces(int us) {
  const int them = us ^ 1;
  const SquareSet* own = Board.pieceSets[us];
  const SquareSet* enemy = AttackSets[them];
  const SquareSet attacked = enemy[Empty];
  const SquareSet byPawn = enemy[Pawn];
  const SquareSet byMinor = byPawn | enemy[Knight] | enemy[Bishop];
  const SquareSet defended = AttackSets[us][Empty];
  const SquareSet minors = own[Knight] | own[Bishop];
  const SquareSet hung = (minors & byPawn) | ((minors | own[Rook] | own[Queen]) & attacked & ~defended) |
                         (own[Rook] & byMinor) | (own[Queen] & (byMinor | enemy[Rook]));
  int count = CountSquares(hung);
  if (attacked & SquareBit[Board.kingSquare[us]]) ++count;  // in check
  HungCount[us] = count;
  return count;
}
