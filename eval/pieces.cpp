#include "eval/pieces.h"

#include "board/attacks.h"
#include "board/bits.h"
#include "board/exchange.h"
#include "board/tables.h"
#include "eval/attack_walk.h"
#include "eval/pawns.h"
#include "eval/relative.h"

namespace {

// A knight or bishop on an outpost square that no enemy pawn can ever
// attack: `defended` when one of our pawns guards it, `alone` otherwise.
template <int Us>
inline int OutpostBonus(int sq, int defended, int alone) {
  if (!OutpostSquare[Us][sq]) return 0;
  const SquareSet enemyPawns = Board.pieceSets[Us ^ 1][Pawn];
  if (enemyPawns & NeighbourFiles[FileOf(sq)] & PassedPawnZone[Us][sq]) return 0;
  const SquareSet guards = Board.pieceSets[Us][Pawn] & StepTargets[PawnPatternOf[Us ^ 1]][sq];
  return guards ? defended : alone;
}

// A bishop on g2 (b2) with the king castled behind it.
template <int Us>
bool Fianchetto(int sq) {
  const int k = Board.kingSquare[Us];
  if ((SquareBit[k] & RelativeRank(Us, 1)) == 0) return false;
  if (sq == RelativeSquare(Us, 6, 2)) return FileOf(k) >= 5;  // g2 / g7 with the king on f-h
  if (sq == RelativeSquare(Us, 1, 2)) return FileOf(k) <= 2;  // b2 / b7 with the king on a-c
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

// The terms of each piece of colour Us, summed in `score`, as a visitor of
// WalkAttacks or called piece by piece with the squares kept in PieceReach.
// What every piece of the colour reads is looked up once, here.
template <int Us>
struct PieceTerms {
  static constexpr int Them = Us ^ 1;
  const SquareSet* own = Board.pieceSets[Us];
  const SquareSet nearTheirKing = WithinDistance[Board.kingSquare[Them]][2];
  const SquareSet nearOwnKing = WithinDistance[Board.kingSquare[Us]][2];
  const SquareSet weakTargets = WeakPawns[Them];
  int score = 0;

  // Squares attacked, weighted towards the centre and the two kings' fields.
  int Mobility(SquareSet m) const {
    return 4 * CountSquares(m) + 4 * CountSquares(m & CentreBlock) + CountSquares(m & nearTheirKing) +
           CountSquares(m & nearOwnKing);
  }

  // A slider looks through its partners on its lines; when none of them
  // stands first on a line, the squares attacked are the plain `reach`.
  static SquareSet Through(int sq, SquareSet reach, SquareSet partners) {
    return (reach & partners) ? ThroughPartners(sq, reach, partners) : reach;
  }

  // A small bonus for a piece that bears on an enemy weak pawn.
  int EyesWeakPawn(SquareSet attacks) const { return (attacks & weakTargets) ? 2 : 0; }

  void OnKnight(int sq, SquareSet reach) {
    score += Mobility(reach);
    if (EdgeSquares & SquareBit[sq]) score -= 13;
    score += OutpostBonus<Us>(sq, 20, 10);
    score += EyesWeakPawn(reach);
  }

  void OnBishop(int sq, SquareSet reach) {
    score += Mobility(Through(sq, reach, own[Bishop] | own[Queen]));
    score += OutpostBonus<Us>(sq, 16, 8);
    if (Fianchetto<Us>(sq)) score += 8;
    score += EyesWeakPawn(reach);
  }

  void OnRook(int sq, SquareSet reach) {
    const int file = FileOf(sq);
    score += Mobility(Through(sq, reach, own[Rook] | own[Queen]));
    const bool filesCount = Board.materialTotal[White] + Board.materialTotal[Black] >= 2300;
    if (filesCount && (own[Pawn] & FileMask[file]) == 0) {
      // the f-file against a king on the king's side
      if (file == 5 && FileOf(Board.kingSquare[Them]) >= 4) score += 40;
      score += (Board.pieceSets[Them][Pawn] & FileMask[file]) ? 5 : 11;
    }
    if (Phase > 6) score += RookAndPassedPawns(sq);
    score += EyesWeakPawn(reach);
    if ((SquareBit[sq] & RelativeRank(Us, 7)) && SeventhRankCounts(Us)) score += 30;
  }

  void OnQueen(int sq, SquareSet reach) {
    // The diagonal partners count on the diagonals, the straight ones on
    // the ranks and files.
    const SquareSet m = (reach & (own[Bishop] | own[Rook] | own[Queen]))
                            ? Through(sq, reach & StepTargets[Bishop][sq], own[Bishop] | own[Queen]) |
                                  Through(sq, reach & StepTargets[Rook][sq], own[Rook] | own[Queen])
                            : reach;
    score += Mobility(m);
    if (KingDistance[sq][Board.kingSquare[Them]] < 3) score += 12;
    score += EyesWeakPawn(reach);
  }
};

inline int PinnedCount(SquareSet pieces) { return CountSquares(pieces & PinnedSet); }

// What belongs to a colour's pieces of one type together: the pinned ones
// and the bishop pair. Reads PinnedSet.
inline int KnightSetTerms(const SquareSet* own) { return -30 * PinnedCount(own[Knight]); }
// The pair covers both colours, or would.
inline int BishopPair(const SquareSet* own) { return CountSquares(own[Bishop]) >= 2 ? 18 : 0; }
inline int BishopSetTerms(const SquareSet* own) { return -30 * PinnedCount(own[Bishop]) + BishopPair(own); }
inline int RookSetTerms(const SquareSet* own) { return -50 * PinnedCount(own[Rook]); }
inline int QueenSetTerms(const SquareSet* own) { return -90 * PinnedCount(own[Queen]); }

// All four of a colour; mostly none of its pieces is pinned.
template <int Us>
int SetTermsOf() {
  const SquareSet* own = Board.pieceSets[Us];
  const int pair = BishopPair(own);
  if (!(PinnedSet & Board.colourSets[Us])) return pair;
  return KnightSetTerms(own) + BishopSetTerms(own) + RookSetTerms(own) + QueenSetTerms(own);
}

template <int Us>
int KnightsOf() {
  const SquareSet knights = Board.pieceSets[Us][Knight];
  if (!knights) return 0;
  PieceTerms<Us> terms;
  for (SquareSet b = knights; b;) {
    const int sq = PopFirstSquare(b);
    terms.OnKnight(sq, StepTargets[Knight][sq]);
  }
  return terms.score + KnightSetTerms(Board.pieceSets[Us]);
}

template <int Us>
int BishopsOf() {
  const SquareSet bishops = Board.pieceSets[Us][Bishop];
  if (!bishops) return 0;
  PieceTerms<Us> terms;
  for (SquareSet b = bishops; b;) {
    const int sq = PopFirstSquare(b);
    terms.OnBishop(sq, PieceReach[sq]);
  }
  return terms.score + BishopSetTerms(Board.pieceSets[Us]);
}

template <int Us>
int RooksOf() {
  const SquareSet rooks = Board.pieceSets[Us][Rook];
  if (!rooks) return 0;
  PieceTerms<Us> terms;
  for (SquareSet b = rooks; b;) {
    const int sq = PopFirstSquare(b);
    terms.OnRook(sq, PieceReach[sq]);
  }
  return terms.score + RookSetTerms(Board.pieceSets[Us]);
}

template <int Us>
int QueensOf() {
  const SquareSet queens = Board.pieceSets[Us][Queen];
  if (!queens) return 0;
  PieceTerms<Us> terms;
  for (SquareSet b = queens; b;) {
    const int sq = PopFirstSquare(b);
    terms.OnQueen(sq, PieceReach[sq]);
  }
  return terms.score + QueenSetTerms(Board.pieceSets[Us]);
}

// The second stage with the side to move known: both colours' pieces are
// walked once, for their attack sets and their terms together.
template <int Side>
int StageTwoOf() {
  constexpr int Opp = Side ^ 1;
  PieceTerms<Side> mine;
  PieceTerms<Opp> theirs;
  WalkAttacks<Side>(mine);
  WalkAttacks<Opp>(theirs);
  int s = (CountHungPieces(Opp) - CountHungPieces(Side)) * 20;
  FindPinnedPieces();
  s += mine.score - theirs.score;
  return s + SetTermsOf<Side>() - SetTermsOf<Opp>();
}

}  // namespace

int ScoreKnights(int us) { return us == White ? KnightsOf<White>() : KnightsOf<Black>(); }
int ScoreBishops(int us) { return us == White ? BishopsOf<White>() : BishopsOf<Black>(); }
int ScoreRooks(int us) { return us == White ? RooksOf<White>() : RooksOf<Black>(); }
int ScoreQueens(int us) { return us == White ? QueensOf<White>() : QueensOf<Black>(); }

int ScoreStageTwo(int side) { return side == White ? StageTwoOf<White>() : StageTwoOf<Black>(); }

// A bishop that took the a7 (h7) pawn and is then shut in by b6 (g6) is
// lost unless it can take its way out.
int TrappedBishopsOnTrapSquares(int us) {
  const SquareSet bishops = Board.pieceSets[us][Bishop];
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

int SeventhRankPairBonus(int us) { return SeventhRankCounts(us) ? 30 : 0; }
