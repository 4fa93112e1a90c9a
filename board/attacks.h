// Who attacks a square and what a piece attacks, on the current position.
//
// These only read the board and the tables; they change nothing. The check
// test, the attacker sets and the pin test run at every node of the search,
// so they are header-inline.
#pragma once

#include "board/bits.h"
#include "board/board.h"
#include "board/tables.h"

// -------------------------------------------------------- slider lookups
// A slider's attacks along one line with the current occupancy: the
// pattern of the line's inner squares cut out of the matching view, then
// one table lookup.
inline SquareSet RankAttacksFrom(int s) { return RankAttacks[s][(Board.occupied >> RankInnerShift[s]) & 0x3f]; }
inline SquareSet FileAttacksFrom(int s) { return FileAttacks[s][(Board.occFiles >> FileInnerShift[s]) & 0x3f]; }
inline SquareSet DiagAttacksFrom(int s) { return DiagAttacks[s][(Board.occDiagonals >> DiagInnerShift[s]) & 0x3f]; }
inline SquareSet AntiDiagAttacksFrom(int s) {
  return AntiDiagAttacks[s][(Board.occAntiDiagonals >> AntiInnerShift[s]) & 0x3f];
}
inline SquareSet BishopAttacksFrom(int s) { return DiagAttacksFrom(s) | AntiDiagAttacksFrom(s); }
inline SquareSet RookAttacksFrom(int s) { return RankAttacksFrom(s) | FileAttacksFrom(s); }
inline SquareSet QueenAttacksFrom(int s) { return BishopAttacksFrom(s) | RookAttacksFrom(s); }

// The pawns of colour c that attack s: those a pawn of the other colour
// standing on s would attack.
inline SquareSet PawnAttackersOf(int s, int c) {
  return Board.pieceSets[c][Pawn] & StepTargets[PawnPatternOf[c ^ 1]][s];
}

// Whether nothing of X stands strictly between s and t (t on a line with s).
inline bool Unobstructed(int s, int t, SquareSet X) { return (PathTo[s][t] & X & SquareClearMask[t]) == 0; }

// ----------------------------------------------------------------- queries
// Whether a piece of colour c attacks s. The cheap step pieces are tried
// first. Sliders of c on the same kind of line are looked through: when one
// of them stands in front of another, the nearer one attacks s itself, so the
// answer is the same as with plain blocking.
inline bool IsAttacked(int s, int c) {
  const SquareSet* own = Board.pieceSets[c];
  if (own[Knight] & StepTargets[Knight][s]) return true;
  if (own[King] & StepTargets[King][s]) return true;
  if (PawnAttackersOf(s, c)) return true;
  SquareSet diagonal = (own[Bishop] | own[Queen]) & StepTargets[Bishop][s];
  if (diagonal) {
    SquareSet blockers = Board.occupied & ~diagonal;
    for (SquareSet d = diagonal; d;)
      if ((PathTo[s][PopFirstSquare(d)] & blockers) == 0) return true;
  }
  SquareSet straight = (own[Rook] | own[Queen]) & StepTargets[Rook][s];
  if (straight) {
    SquareSet blockers = Board.occupied & ~straight;
    for (SquareSet d = straight; d;)
      if ((PathTo[s][PopFirstSquare(d)] & blockers) == 0) return true;
  }
  return false;
}

// The pieces of colour c that attack s directly (none behind another piece).
inline SquareSet AttackersOf(int s, int c) {
  const SquareSet* own = Board.pieceSets[c];
  SquareSet attackers = (own[Knight] & StepTargets[Knight][s]) | (own[King] & StepTargets[King][s]) |
                        PawnAttackersOf(s, c);
  for (SquareSet d = (own[Bishop] | own[Queen]) & StepTargets[Bishop][s]; d;) {
    int t = PopFirstSquare(d);
    if (Unobstructed(s, t, Board.occupied)) attackers |= SquareBit[t];
  }
  for (SquareSet d = (own[Rook] | own[Queen]) & StepTargets[Rook][s]; d;) {
    int t = PopFirstSquare(d);
    if (Unobstructed(s, t, Board.occupied)) attackers |= SquareBit[t];
  }
  return attackers;
}

// Whether the piece on s is all that stands between colour c's king and an
// enemy slider moving along that line, so that moving it off the line would
// expose the king. The colour of the piece on s is not looked at.
inline bool ExposesKing(int s, int c) {
  int k = Board.kingSquare[c];
  int d = DirectionOf[k][s];
  if (d < 0) return false;
  if (PathTo[k][s] & SquareClearMask[s] & Board.occupied) return false;
  SquareSet beyond = (PathTo[k][s] ^ DirectionRay[k][d]) & Board.occupied;
  if (!beyond) return false;
  int n = k < s ? FirstSquare(beyond) : LastSquare(beyond);
  const SquareSet* enemy = Board.pieceSets[c ^ 1];
  SquareSet sliders = enemy[Queen] | (d <= 3 ? enemy[Bishop] : enemy[Rook]);
  return (sliders & SquareBit[n]) != 0;
}

// Whether colour c's king stands attacked after a move of c from `from`
// that was made out of check, by a piece other than the king, and not en
// passant. Such a move leaves every enemy piece where it was (or takes one)
// and only opens the line through `from`, so the king can only be attacked
// along that line: by an enemy slider of the line's kind standing first on
// it. This gives the answer of IsAttacked on the king for those moves.
inline bool AttackedThroughVacated(int from, int c) {
  const int k = Board.kingSquare[c];
  const int d = DirectionOf[k][from];
  if (d < 0) return false;
  const SquareSet beyond = DirectionRay[k][d] & Board.occupied;
  if (!beyond) return false;
  // A ray runs wholly towards higher or wholly towards lower squares.
  const int first = k < from ? FirstSquare(beyond) : LastSquare(beyond);
  const SquareSet* enemy = Board.pieceSets[c ^ 1];
  const SquareSet sliders = enemy[Queen] | (d <= NorthEast ? enemy[Bishop] : enemy[Rook]);
  return (sliders & SquareBit[first]) != 0;
}

// Whether the move just made by colour c (the word PlayMove left) has left
// c's king attacked; `wasInCheck` tells whether c was in check before it.
inline bool LeftKingAttacked(int c, Move made, bool wasInCheck) {
  if (wasInCheck || Board.kingSquare[c] == MoveTo(made) || (made & EnPassantFlag))
    return IsAttacked(Board.kingSquare[c], c ^ 1);
  return AttackedThroughVacated(MoveFrom(made), c);
}

// The squares attacked by the piece on s, taken to be of colour c. A rook
// looks through its own rooks and queens on a rank or file, a bishop through
// its own bishops and queens on a diagonal, a queen through both kinds: the
// squares beyond a partner on the same line count as attacked. Any other
// piece of either colour blocks.
SquareSet PieceAttacks(int s, int c);

// A slider's squares along the lines of one kind, given `plain`, its attacks
// along them stopping at the first piece: where that first piece is one of
// the see-through `partners`, the line goes on behind it, up to and including
// the nearest piece that is not a partner. With the plain attacks of a bishop
// and its colour's bishops and queens as partners (rooks and queens for a
// rook), this is PieceAttacks of the piece, without looking its lines up
// again; a queen takes its diagonal and its straight squares in turn.
SquareSet ThroughPartners(int s, SquareSet plain, SquareSet partners);

// The attackers of s of colour c, sliders seeing through sliders of the same
// line kind of both colours and, on diagonals, through c's own pawns that
// attack s (which are included themselves).
SquareSet XrayAttackersOf(int s, int c);

// Whether the opponent's queen threatens to land on a square next to c's
// king that only the king guards while the queen there would be supported,
// possibly from behind: a mate threat worth a deeper look. Only the opponent's
// lowest-numbered queen is examined. The search asks at almost every node,
// and mostly the queen reaches no square next to the king at all: that test
// is inline, the rest is QueenContactOn.
bool QueenContactOn(int c, SquareSet contact);
inline bool QueenContactThreat(int c) {
  const SquareSet queens = Board.pieceSets[c ^ 1][Queen];
  if (!queens) return false;
  const int q = FirstSquare(queens);
  const SquareSet field = StepTargets[King][Board.kingSquare[c]];
  // Where not even the queen's lines on an empty board cross the king's
  // field, the lookups are not needed.
  if (!(StepTargets[Queen][q] & field)) return false;
  const SquareSet contact = QueenAttacksFrom(q) & field;
  return contact && QueenContactOn(c, contact);
}
