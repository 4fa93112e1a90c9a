#include "board/attacks.h"

SquareSet ThroughPartners(int s, SquareSet plain, SquareSet partners) {
  SquareSet set = plain;
  for (SquareSet first = plain & partners; first;) {
    const int p = PopFirstSquare(first);
    const SquareSet ray = DirectionRay[p][DirectionOf[s][p]];
    const SquareSet blockers = ray & Board.occupied & ~partners;
    if (!blockers) {
      set |= ray;
      continue;
    }
    // A ray runs wholly towards higher or wholly towards lower squares.
    const int n = p < s ? LastSquare(blockers) : FirstSquare(blockers);
    set |= PathTo[p][n];
  }
  return set;
}

SquareSet PieceAttacks(int s, int c) {
  const SquareSet* own = Board.pieceSets[c];
  // The plain lookups stop at the first piece of each line; only the lines
  // where a see-through partner stands first are followed on beyond it.
  switch (PieceOn[s]) {
    case Pawn:
      return StepTargets[PawnPatternOf[c]][s];
    case Knight:
      return StepTargets[Knight][s];
    case King:
      return StepTargets[King][s];
    case Bishop:
      return ThroughPartners(s, BishopAttacksFrom(s), own[Bishop] | own[Queen]);
    case Rook:
      return ThroughPartners(s, RookAttacksFrom(s), own[Rook] | own[Queen]);
    case Queen:
      return ThroughPartners(s, BishopAttacksFrom(s), own[Bishop] | own[Queen]) |
             ThroughPartners(s, RookAttacksFrom(s), own[Rook] | own[Queen]);
    default:
      return 0;
  }
}

SquareSet XrayAttackersOf(int s, int c) {
  const SquareSet* own = Board.pieceSets[c];
  const SquareSet* enemy = Board.pieceSets[c ^ 1];
  SquareSet attackers = (own[Knight] & StepTargets[Knight][s]) | (own[King] & StepTargets[King][s]);

  SquareSet pawns = PawnAttackersOf(s, c);
  SquareSet diagonal = ((own[Bishop] | own[Queen]) & StepTargets[Bishop][s]) | pawns;
  SquareSet diagonalBlockers = Board.occupied & ~(own[Queen] | own[Bishop] | pawns | enemy[Bishop] | enemy[Queen]);
  for (SquareSet d = diagonal; d;) {
    int t = PopFirstSquare(d);
    if (Unobstructed(s, t, diagonalBlockers)) attackers |= SquareBit[t];
  }

  SquareSet straight = (own[Rook] | own[Queen]) & StepTargets[Rook][s];
  SquareSet straightBlockers = Board.occupied & ~(own[Queen] | own[Rook] | enemy[Rook] | enemy[Queen]);
  for (SquareSet d = straight; d;) {
    int t = PopFirstSquare(d);
    if (Unobstructed(s, t, straightBlockers)) attackers |= SquareBit[t];
  }
  return attackers;
}

namespace {

// Whether a man of colour c other than its king attacks s; the answer stops
// at the first one found.
bool GuardedBesidesKing(int s, int c) {
  const SquareSet* own = Board.pieceSets[c];
  if ((own[Knight] & StepTargets[Knight][s]) | PawnAttackersOf(s, c)) return true;
  for (SquareSet d = (own[Bishop] | own[Queen]) & StepTargets[Bishop][s]; d;)
    if (Unobstructed(s, PopFirstSquare(d), Board.occupied)) return true;
  for (SquareSet d = (own[Rook] | own[Queen]) & StepTargets[Rook][s]; d;)
    if (Unobstructed(s, PopFirstSquare(d), Board.occupied)) return true;
  return false;
}

}  // namespace

bool QueenContactOn(int c, SquareSet contact) {
  const int x = c ^ 1;
  const SquareSet queens = Board.pieceSets[x][Queen];
  // Every contact square lies next to c's king, so the king guards it; the
  // square is guarded by the king alone when nothing else of c guards it.
  for (SquareSet w = contact; w;) {
    int square = PopFirstSquare(w);
    if (!GuardedBesidesKing(square, c) && XrayAttackersOf(square, x) != queens) return true;
  }
  return false;
}
