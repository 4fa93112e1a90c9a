#include "eval/king.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "board/attacks.h"
#include "board/bits.h"
#include "board/tables.h"
#include "eval/endings.h"
#include "eval/pawns.h"
#include "eval/relative.h"

namespace {

inline bool OnFiles(int square, int first, int last) { return FileOf(square) >= first && FileOf(square) <= last; }

// In the ending the king is a fighting piece: central, mobile, and near the
// squares in front of the pawns, where races are decided.
int EndingKing(int us, int k) {
  const SquareSet m = PieceAttacks(k, us);
  int s = CentreScore[k] + 4 * CountSquares(m) + 4 * CountSquares(m & CentreBlock) +
          CountSquares(m & WithinDistance[Board.kingSquare[us ^ 1]][2]) + CountSquares(m & WithinDistance[k][2]);
  for (SquareSet b = Board.pieceSets[White][Pawn]; b;) s += 5 - 10 * KingDistance[k][PopFirstSquare(b) + 8];
  for (SquareSet b = Board.pieceSets[Black][Pawn]; b;) s += 5 - 10 * KingDistance[k][PopFirstSquare(b) - 8];
  if (StepTargets[King][k] & WeakPawns[us ^ 1]) s += 4;
  return s;
}

// The shield an uncastled king could still castle behind. With both rooks
// at home the queen's side is the one counted.
int CastlingProspects(int us, int k) {
  if (Board.hasCastled[us] != 0) return 0;
  const int home = RelativeSquare(us, 4, 1);
  if (k != home || TimesMoved[k] != 0) return 0;
  const SquareSet rooks = Board.pieceSets[us][Rook];
  const int kingRook = RelativeSquare(us, 7, 1), queenRook = RelativeSquare(us, 0, 1);
  const bool kingSide = (rooks & SquareBit[kingRook]) && TimesMoved[kingRook] == 0;
  const bool queenSide = (rooks & SquareBit[queenRook]) && TimesMoved[queenRook] == 0;
  if (!kingSide && !queenSide) return 0;
  const int shieldCentre = queenSide ? RelativeSquare(us, 2, 1) : RelativeSquare(us, 6, 1);
  const SquareSet shield = Board.pieceSets[us][Pawn] & RelativeRank(us, 2) & StepTargets[King][shieldCentre];
  return PawnShieldScore[CountSquares(shield)];
}

// Open and half-open files at the king and beside it (towards the centre,
// or towards the h-file for a king in the centre or on the f/g files).
int OpenFilesNearKing(int us, int kf) {
  const SquareSet own = Board.pieceSets[us][Pawn], theirs = Board.pieceSets[us ^ 1][Pawn];
  constexpr int NeighbourFile[8] = {1, 0, 1, 2, 5, 6, 7, 6};
  int s = 0;
  for (int f : {kf, NeighbourFile[kf]}) {
    if ((own & FileMask[f]) == 0) s -= 10;
    if ((theirs & FileMask[f]) == 0) s -= 6;
  }
  return s;
}

// Once castled, the three pawns of the king's wing should still stand at
// home.
int CastledShield(int us, int k) {
  if (Board.hasCastled[us] == 0 || FileOf(k) == 4) return 0;
  const int first = FileOf(k) >= 5 ? 5 : 0;
  const SquareSet own = Board.pieceSets[us][Pawn];
  for (int f = first; f < first + 3; ++f)
    if ((own & SquareBit[RelativeSquare(us, f, 2)]) == 0) return -20;
  return 0;
}

// With the kings on opposite wings, a pawn on g3 (b3) in front of our king
// gives the enemy pawns a lever to open lines.
int Levers(int us, int k) {
  const int them = us ^ 1;
  const int theirKing = Board.kingSquare[them];
  const SquareSet own = Board.pieceSets[us][Pawn], theirs = Board.pieceSets[them][Pawn];
  int hook, enemyFiles[2];
  if (OnFiles(k, 5, 7)) {
    if (!OnFiles(theirKing, 0, 2)) return 0;
    hook = 6;
    enemyFiles[0] = 5, enemyFiles[1] = 7;
  } else if (OnFiles(k, 0, 3)) {
    if (!OnFiles(theirKing, 5, 7)) return 0;
    hook = 1;
    enemyFiles[0] = 0, enemyFiles[1] = 2;
  } else {
    return 0;
  }
  if ((own & SquareBit[RelativeSquare(us, hook, 3)]) == 0) return 0;
  for (int f : enemyFiles)
    for (int n : {4, 5})
      if (theirs & SquareBit[RelativeSquare(us, f, n)]) return -13;
  return 0;
}

// More enemy men than own pieces in the quarter of the board around the
// king's wing.
int WingPressure(int us, int kf) {
  const SquareSet quarter = WingFiles[kf <= 3 ? 1 : 0] & HalfOfBoard[us];
  const int intruders = CountSquares(quarter & Board.colourSets[us ^ 1]);
  if (intruders == 0) return 0;
  const SquareSet* own = Board.pieceSets[us];
  const int defenders = CountSquares(quarter & (own[Knight] | own[Bishop] | own[Rook] | own[Queen]));
  return defenders < intruders ? (defenders - intruders) * 50 : 0;
}

int MiddleGameKing(int us, int k) {
  const int kf = FileOf(k), kr = RankOf(k);
  int s = (Phase * CentreScore[k] + (6 - Phase) * KingMiddleScore[k]) / 6;
  if (kr == (us == White ? 0 : 7))
    s += PawnShieldScore[CountSquares(Board.pieceSets[us][Pawn] & RelativeRank(us, 2) & StepTargets[King][k])];
  s += CastlingProspects(us, k);
  s += OpenFilesNearKing(us, kf);
  s += CastledShield(us, k);
  s += Levers(us, k);
  s += WingPressure(us, kf);
  // More material than at the start (after promotions) gives a phase below
  // 0; such positions are middle games of the fullest kind.
  return s * KingSafetyScale[Phase < 0 ? 0 : Phase] / 8;
}

}  // namespace

int ScoreKing(int us) {
  const int k = Board.kingSquare[us];
  int s = Phase > 5 ? EndingKing(us, k) : MiddleGameKing(us, k);

  // A king on its first rank walled in by its own pawns can be mated there.
  if (Phase > 3 && RankOf(k) == (us == White ? 0 : 7)) {
    const SquareSet front = StepTargets[King][k] & RelativeRank(us, 2);
    if ((front & Board.pieceSets[us][Pawn]) == front) s -= 40;
  }
  return s;
}

namespace {

// The men that have moved at least once and at least twice, as sets of the
// squares they stand on. One pass over TimesMoved serves the development
// terms of both colours.
struct MovedMen {
  SquareSet once = 0, twice = 0;
};

MovedMen FindMovedMen() {
  MovedMen moved;
#if defined(__SSE2__)
  // Sixteen squares at a time: the counts are narrowed to bytes with signed
  // saturation (which keeps their order against 0 and 1), compared, and the
  // byte signs gathered into a 16-bit mask. a1 is the highest bit of a
  // set, so each group of four counts is reversed before the narrowing and
  // the mask of squares i..i+15 lands at bits 48 - i .. 63 - i.
  const __m128i none = _mm_setzero_si128(), one = _mm_set1_epi8(1);
  for (int i = 0; i < 64; i += 16) {
    const __m128i* counts = reinterpret_cast<const __m128i*>(TimesMoved + i);
    auto reversed = [counts](int k) { return _mm_shuffle_epi32(_mm_loadu_si128(counts + k), 0x1B); };
    const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(reversed(3), reversed(2)),
                                          _mm_packs_epi32(reversed(1), reversed(0)));
    const int shift = 48 - i;
    moved.once |= static_cast<SquareSet>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(bytes, none))))
                  << shift;
    moved.twice |= static_cast<SquareSet>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(bytes, one))))
                   << shift;
  }
#else
  for (int s = 0; s < 64; ++s) {
    if (TimesMoved[s] >= 1) moved.once |= SquareBitOf(s);
    if (TimesMoved[s] >= 2) moved.twice |= SquareBitOf(s);
  }
#endif
  return moved;
}

// Minor pieces still at home cost at every stage of the opening; the rest
// only while the side has not castled and the game is young.
inline bool StillDeveloping(int us) { return Board.hasCastled[us] == 0 && HistoryTop < 38; }

int DevelopmentOf(int us, const MovedMen& moved) {
  const SquareSet* own = Board.pieceSets[us];
  const SquareSet homeRank = RelativeRank(us, 1);
  constexpr SquareSet KnightHomes = SquareBitOf(1) | SquareBitOf(6) | SquareBitOf(57) | SquareBitOf(62);
  constexpr SquareSet BishopHomes = SquareBitOf(2) | SquareBitOf(5) | SquareBitOf(58) | SquareBitOf(61);
  int s = -8 * CountSquares(((own[Knight] & KnightHomes) | (own[Bishop] & BishopHomes)) & homeRank);

  if (!StillDeveloping(us)) return s;
  s -= (moved.once & SquareBitOf(Board.kingSquare[us])) ? 28 : 8;
  s -= 20 * CountSquares(own[Rook] & moved.once);
  // Only the first queen is looked at; a side without a queen cannot have
  // moved it early.
  if (own[Queen]) s -= 40 * ((moved.once & SquareBitOf(FirstSquare(own[Queen]))) != 0);
  s -= 7 * CountSquares((own[Knight] | own[Bishop]) & moved.twice);
  // A wing pawn (a, b, g and h files) counts once it has moved at all, a
  // centre pawn from its second move on. A pawn on its own second rank has
  // never moved (pawns only go forward), so it counts for nothing.
  constexpr SquareSet wing = SquareSet{0x0101010101010101} * 0xC3;  // files a, b, g and h
  const SquareSet early = (moved.once & wing) | (moved.twice & ~wing);
  s -= 6 * CountSquares(own[Pawn] & ~RelativeRank(us, 2) & early);
  return s;
}

}  // namespace

int ScoreDevelopment(int us) { return DevelopmentOf(us, StillDeveloping(us) ? FindMovedMen() : MovedMen{}); }

int DevelopmentBalance(int side) {
  const int opp = side ^ 1;
  const MovedMen moved = StillDeveloping(side) || StillDeveloping(opp) ? FindMovedMen() : MovedMen{};
  return DevelopmentOf(side, moved) - DevelopmentOf(opp, moved);
}
