#include "eval/pieces.h"

#include "board/attacks.h"
#include "board/bits.h"
#include "board/exchange.h"
#include "board/tables.h"
#include "eval/pawns.h"
#include "eval/relative.h"

namespace {

// Squares attacked, weighted towards the centre and the two kings' fields.
// A slider looks through its partners on its lines (PieceAttacks, built on
// the plain `reach` already looked up); when none of them stands first on a
// line, the squares attacked are the plain `reach`.
inline int Mobility(int s, int us, SquareSet reach, SquareSet partners) {
  const SquareSet m = (reach & partners) ? SliderAttacksFromPlain(s, us, reach) : reach;
  return 4 * CountSquares(m) + 4 * CountSquares(m & CentreBlock) +
         CountSquares(m & WithinDistance[Board.kingSquare[us ^ 1]][2]) +
         CountSquares(m & WithinDistance[Board.kingSquare[us]][2]);
}

// A knight or bishop on an outpost square that no enemy pawn can ever
// attack: `defended` when one of our pawns guards it, `alone` otherwise.
inline int OutpostBonus(int us, int sq, int defended, int alone) {
  if (!OutpostSquare[us][sq]) return 0;
  const SquareSet enemyPawns = Board.pieceSets[us ^ 1][Pawn];
  if (enemyPawns & NeighbourFiles[FileOf(sq)] & PassedPawnZone[us][sq]) return 0;
  const SquareSet guards = Board.pieceSets[us][Pawn] & StepTargets[PawnPatternOf[us ^ 1]][sq];
  return guards ? defended : alone;
}

// A small bonus for a piece that bears on an enemy weak pawn.
inline int EyesWeakPawn(int us, SquareSet attacks) { return (attacks & WeakPawns[us ^ 1]) ? 2 : 0; }

inline int PinnedCount(SquareSet pieces) { return CountSquares(pieces & PinnedSet); }

// A bishop on g2 (b2) with the king castled behind it.
bool Fianchetto(int us, int sq) {
  const int k = Board.kingSquare[us];
  if ((SquareBit[k] & RelativeRank(us, 1)) == 0) return false;
  if (sq == RelativeSquare(us, 6, 2)) return FileOf(k) >= 5;  // g2 / g7 with the king on f-h
  if (sq == RelativeSquare(us, 1, 2)) return FileOf(k) <= 2;  // b2 / b7 with the king on a-c
  return false;
}

// In the ending a rook belongs behind passed pawns, its own and the enemy's
// alike, never in front of them.
int RookAndPassedPawns(int sq) {
  const int file = FileOf(sq);
  const SquareSet north = DirectionRay[sq][North], south = DirectionRay[sq][South];
  int s = 0;
  const SquareSet white = PassedPawns[White] & FileMask[file];
  if (white & (HalfOfBoard[Black])) {
    if (CountSquares(white & north) == 1) s += 6;
    else if (white & south) s -= 10;
  }
  const SquareSet black = PassedPawns[Black] & FileMask[file];
  if (black & (HalfOfBoard[White])) {
    if (CountSquares(black & south) == 1) s += 6;
    else if (black & north) s -= 10;
  }
  return s;
}

// A heavy piece on the seventh rank matters when the enemy king is held on
// the eighth or there are enemy pawns to eat on the seventh.
inline bool SeventhRankCounts(int us) {
  const int them = us ^ 1;
  return (SquareBit[Board.kingSquare[them]] & RelativeRank(us, 8)) ||
         (Board.pieceSets[them][Pawn] & RelativeRank(us, 7));
}

}  // namespace

int ScoreKnights(int us) {
  const SquareSet knights = Board.pieceSets[us][Knight];
  if (!knights) return 0;
  int s = -30 * PinnedCount(knights);
  for (SquareSet b = knights; b;) {
    const int sq = PopFirstSquare(b);
    s += Mobility(sq, us, StepTargets[Knight][sq], 0);
    if (EdgeSquares & SquareBit[sq]) s -= 13;
    s += OutpostBonus(us, sq, 20, 10);
    s += EyesWeakPawn(us, StepTargets[Knight][sq]);
  }
  return s;
}

int ScoreBishops(int us) {
  const SquareSet bishops = Board.pieceSets[us][Bishop];
  if (!bishops) return 0;
  const SquareSet partners = bishops | Board.pieceSets[us][Queen];
  int s = -30 * PinnedCount(bishops);
  for (SquareSet b = bishops; b;) {
    const int sq = PopFirstSquare(b);
    s += Mobility(sq, us, PieceReach[sq], partners);
    s += OutpostBonus(us, sq, 16, 8);
    if (Fianchetto(us, sq)) s += 8;
    s += EyesWeakPawn(us, PieceReach[sq]);
  }
  if (CountSquares(bishops) >= 2) s += 18;  // the pair covers both colours, or would
  return s;
}

int ScoreRooks(int us) {
  const int them = us ^ 1;
  const SquareSet rooks = Board.pieceSets[us][Rook];
  if (!rooks) return 0;
  const SquareSet ownPawns = Board.pieceSets[us][Pawn], theirPawns = Board.pieceSets[them][Pawn];
  const bool filesCount = Board.materialTotal[White] + Board.materialTotal[Black] >= 2300;
  const int theirKing = Board.kingSquare[them];
  const SquareSet partners = rooks | Board.pieceSets[us][Queen];
  int s = -50 * PinnedCount(rooks);
  for (SquareSet b = rooks; b;) {
    const int sq = PopFirstSquare(b);
    const int file = FileOf(sq);
    s += Mobility(sq, us, PieceReach[sq], partners);
    if (filesCount && (ownPawns & FileMask[file]) == 0) {
      if (file == 5 && FileOf(theirKing) >= 4) s += 40;  // the f-file against a king on the king's side
      s += (theirPawns & FileMask[file]) ? 5 : 11;
    }
    if (Phase > 6) s += RookAndPassedPawns(sq);
    s += EyesWeakPawn(us, PieceReach[sq]);
    if ((SquareBit[sq] & RelativeRank(us, 7)) && SeventhRankCounts(us)) s += 30;
  }
  return s;
}

int ScoreQueens(int us) {
  const SquareSet queens = Board.pieceSets[us][Queen];
  if (!queens) return 0;
  const int theirKing = Board.kingSquare[us ^ 1];
  // A partner of some kind first on a line of either kind sends the queen
  // to PieceAttacks, which tells the kinds apart.
  const SquareSet partners = queens | Board.pieceSets[us][Bishop] | Board.pieceSets[us][Rook];
  int s = -90 * PinnedCount(queens);
  for (SquareSet b = queens; b;) {
    const int sq = PopFirstSquare(b);
    s += Mobility(sq, us, PieceReach[sq], partners);
    if (KingDistance[sq][theirKing] < 3) s += 12;
    s += EyesWeakPawn(us, PieceReach[sq]);
  }
  return s;
}

// A bishop that took the a7 (h7) pawn and is then shut in by b6 (g6) is
// lost unless it can take its way out.
int TrappedBishopScore(int us) {
  // Mostly no bishop stands on a square where it could be shut in.
  constexpr SquareSet TrapSquares[2] = {SquareBitOf(48) | SquareBitOf(55), SquareBitOf(8) | SquareBitOf(15)};
  const SquareSet bishops = Board.pieceSets[us][Bishop];
  if (!(bishops & TrapSquares[us])) return 0;
  const SquareSet theirPawns = Board.pieceSets[us ^ 1][Pawn];
  struct Trap {
    int bishop, pawn;
  };
  static constexpr Trap Traps[2][2] = {{{48, 41}, {55, 46}},  // White: a7 by b6, h7 by g6
                                       {{8, 17}, {15, 22}}};  // Black: a2 by b3, h2 by g3
  int s = 0;
  for (const Trap& trap : Traps[us])
    if ((bishops & SquareBit[trap.bishop]) && (theirPawns & SquareBit[trap.pawn]) &&
        StaticExchange(MakeMove(trap.bishop, trap.pawn)) < 0)
      s -= 250;
  return s;
}

int SeventhRankPairScore(int us) {
  const SquareSet heavy = (Board.pieceSets[us][Rook] | Board.pieceSets[us][Queen]) & RelativeRank(us, 7);
  if (CountSquares(heavy) >= 2 && SeventhRankCounts(us)) return 30;
  return 0;
}
