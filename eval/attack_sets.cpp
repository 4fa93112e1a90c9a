// The shared facts of the second evaluation stage: what each colour attacks,
// which pieces are pinned, which hang.
#include "board/attacks.h"
#include "board/bits.h"
#include "board/tables.h"
#include "eval/attack_walk.h"
#include "eval/pieces.h"

namespace {

inline bool SingleSquare(SquareSet b) { return b != 0 && (b & (b - 1)) == 0; }

// Pieces of colour t standing alone between the slider on s (pattern
// `type`) and one of `targets`.
inline void AddPinsBy(int s, int type, SquareSet targets, int t, SquareSet& pinned) {
  for (SquareSet x = targets & StepTargets[type][s]; x;) {
    const int target = PopFirstSquare(x);
    const SquareSet between = PathTo[s][target] & SquareClearMask[target] & Board.occupied;
    if (SingleSquare(between) && (between & Board.colourSets[t])) pinned |= between;
  }
}

// Keeps each slider's squares for the piece terms that run afterwards.
struct RecordReach {
  void OnKnight(int, SquareSet) {}
  void OnBishop(int s, SquareSet reach) { PieceReach[s] = reach; }
  void OnRook(int s, SquareSet reach) { PieceReach[s] = reach; }
  void OnQueen(int s, SquareSet reach) { PieceReach[s] = reach; }
};

}  // namespace

void BuildAttackSets() {
  RecordReach record;
  WalkAttacks<White>(record);
  WalkAttacks<Black>(record);
}

// A piece is pinned here when moving it would uncover an attack on something
// worth more than the attacker, or on something left unprotected behind it.
void FindPinnedPieces() {
  SquareSet pinned = 0;
  for (int a = White; a <= Black; ++a) {
    const int t = a ^ 1;
    const SquareSet* target = Board.pieceSets[t];
    const SquareSet loose = ~AttackSets[t][Empty];
    const SquareSet byBishop = target[Queen] | target[Rook] | target[King] | ((target[Knight] | target[Bishop]) & loose);
    const SquareSet byRook = target[King] | target[Queen] | ((target[Knight] | target[Bishop] | target[Rook]) & loose);
    const SquareSet byQueen =
        target[King] | ((target[Knight] | target[Bishop] | target[Rook] | target[Queen]) & loose);
    const SquareSet* attacker = Board.pieceSets[a];
    for (SquareSet b = attacker[Bishop]; b;) AddPinsBy(PopFirstSquare(b), Bishop, byBishop, t, pinned);
    for (SquareSet b = attacker[Rook]; b;) AddPinsBy(PopFirstSquare(b), Rook, byRook, t, pinned);
    for (SquareSet b = attacker[Queen]; b;) AddPinsBy(PopFirstSquare(b), Queen, byQueen, t, pinned);
  }
  PinnedSet = pinned;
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
