#include "board/attacks.h"

namespace {

// Along each ray of the given directions: up to and including the nearest
// piece that is not one of the see-through partners.
SquareSet RayAttacks(int s, int firstDirection, SquareSet seeThrough) {
  SquareSet set = 0;
  for (int d = firstDirection; d < firstDirection + 4; ++d) {
    SquareSet ray = DirectionRay[s][d];
    SquareSet blockers = ray & Board.occupied & ~seeThrough;
    if (!blockers) {
      set |= ray;
      continue;
    }
    // A ray runs wholly towards higher or wholly towards lower squares.
    int n = FirstSquare(blockers) > s ? FirstSquare(blockers) : LastSquare(blockers);
    set |= PathTo[s][n];
  }
  return set;
}

}  // namespace

SquareSet PieceAttacks(int s, int c) {
  const SquareSet* own = Board.pieceSets[c];
  // Most of the time no partner stands first on any of the slider's lines,
  // and the plain lookups give the answer; only then are the rays walked.
  switch (PieceOn[s]) {
    case Pawn:
      return StepTargets[PawnPatternOf[c]][s];
    case Knight:
      return StepTargets[Knight][s];
    case King:
      return StepTargets[King][s];
    case Bishop: {
      const SquareSet plain = BishopAttacksFrom(s);
      return (plain & (own[Bishop] | own[Queen])) ? RayAttacks(s, SouthWest, own[Bishop] | own[Queen]) : plain;
    }
    case Rook: {
      const SquareSet plain = RookAttacksFrom(s);
      return (plain & (own[Rook] | own[Queen])) ? RayAttacks(s, South, own[Rook] | own[Queen]) : plain;
    }
    case Queen: {
      const SquareSet diagonal = BishopAttacksFrom(s), straight = RookAttacksFrom(s);
      return ((diagonal & (own[Bishop] | own[Queen])) ? RayAttacks(s, SouthWest, own[Bishop] | own[Queen]) : diagonal) |
             ((straight & (own[Rook] | own[Queen])) ? RayAttacks(s, South, own[Rook] | own[Queen]) : straight);
    }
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

bool QueenContactOn(int c, SquareSet contact) {
  const int x = c ^ 1;
  const SquareSet queens = Board.pieceSets[x][Queen];
  for (SquareSet w = contact; w;) {
    int square = PopFirstSquare(w);
    if (AttackersOf(square, c) == Board.pieceSets[c][King] && XrayAttackersOf(square, x) != queens) return true;
  }
  return false;
}
