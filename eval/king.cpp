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
template <int Us>
int EndingKing(int k) {
  const SquareSet m = PieceAttacks(k, Us);
  int s = CentreScore[k] + 4 * CountSquares(m) + 4 * CountSquares(m & CentreBlock) +
          CountSquares(m & WithinDistance[Board.kingSquare[Us ^ 1]][2]) + CountSquares(m & WithinDistance[k][2]);
  for (SquareSet b = Board.pieceSets[White][Pawn]; b;) s += 5 - 10 * KingDistance[k][PopFirstSquare(b) + 8];
  for (SquareSet b = Board.pieceSets[Black][Pawn]; b;) s += 5 - 10 * KingDistance[k][PopFirstSquare(b) - 8];
  if (StepTargets[King][k] & WeakPawns[Us ^ 1]) s += 4;
  return s;
}

// The shield an uncastled king could still castle behind. With both rooks
// at home the queen's side is the one counted.
template <int Us>
int CastlingProspects(int k) {
  if (Board.hasCastled[Us] != 0) return 0;
  constexpr int Home = OwnSquare<Us>(4, 1);
  if (k != Home || TimesMoved[k] != 0) return 0;
  const SquareSet rooks = Board.pieceSets[Us][Rook];
  constexpr int KingRook = OwnSquare<Us>(7, 1), QueenRook = OwnSquare<Us>(0, 1);
  const bool kingSide = (rooks & SquareBitOf(KingRook)) && TimesMoved[KingRook] == 0;
  const bool queenSide = (rooks & SquareBitOf(QueenRook)) && TimesMoved[QueenRook] == 0;
  if (!kingSide && !queenSide) return 0;
  const int shieldCentre = queenSide ? OwnSquare<Us>(2, 1) : OwnSquare<Us>(6, 1);
  const SquareSet shield = Board.pieceSets[Us][Pawn] & OwnRank<Us>(2) & StepTargets[King][shieldCentre];
  return PawnShieldScore[CountSquares(shield)];
}

// Open and half-open files at the king and beside it (towards the centre,
// or towards the h-file for a king in the centre or on the f/g files).
template <int Us>
int OpenFilesNearKing(int kf) {
  // The king's file and the one beside it that counts, by the king's file.
  static constexpr int NeighbourFile[8] = {1, 0, 1, 2, 5, 6, 7, 6};
  static constexpr std::array<std::array<SquareSet, 2>, 8> NearFiles = [] {
    std::array<std::array<SquareSet, 2>, 8> files{};
    for (int f = 0; f < 8; ++f) files[f] = {FileSet(f), FileSet(NeighbourFile[f])};
    return files;
  }();
  const SquareSet own = Board.pieceSets[Us][Pawn], theirs = Board.pieceSets[Us ^ 1][Pawn];
  int s = 0;
  for (const SquareSet file : NearFiles[kf]) {
    if ((own & file) == 0) s -= 10;
    if ((theirs & file) == 0) s -= 6;
  }
  return s;
}

// Once castled, the three pawns of the king's wing should still stand at
// home.
template <int Us>
int CastledShield(int k) {
  if (Board.hasCastled[Us] == 0 || FileOf(k) == 4) return 0;
  constexpr SquareSet KingWing = SquareBitOf(OwnSquare<Us>(5, 2)) | SquareBitOf(OwnSquare<Us>(6, 2)) |
                                 SquareBitOf(OwnSquare<Us>(7, 2));
  constexpr SquareSet QueenWing = SquareBitOf(OwnSquare<Us>(0, 2)) | SquareBitOf(OwnSquare<Us>(1, 2)) |
                                  SquareBitOf(OwnSquare<Us>(2, 2));
  const SquareSet wing = FileOf(k) >= 5 ? KingWing : QueenWing;
  return (Board.pieceSets[Us][Pawn] & wing) == wing ? 0 : -20;
}

// With the kings on opposite wings, a pawn on g3 (b3) in front of our king
// gives the enemy pawns a lever to open lines.
template <int Us>
int Levers(int k) {
  constexpr int Them = Us ^ 1;
  const int theirKing = Board.kingSquare[Them];
  const SquareSet own = Board.pieceSets[Us][Pawn], theirs = Board.pieceSets[Them][Pawn];
  // The hook and the enemy pawns on the files beside it, on our fourth and
  // fifth ranks.
  constexpr auto levers = [](int hook) {
    SquareSet enemies = 0;
    for (int f : {hook - 1, hook + 1})
      for (int n : {4, 5}) enemies |= SquareBitOf(OwnSquare<Us>(f, n));
    return enemies;
  };
  int hook;
  SquareSet enemies;
  if (OnFiles(k, 5, 7)) {
    if (!OnFiles(theirKing, 0, 2)) return 0;
    hook = OwnSquare<Us>(6, 3);
    enemies = levers(6);
  } else if (OnFiles(k, 0, 3)) {
    if (!OnFiles(theirKing, 5, 7)) return 0;
    hook = OwnSquare<Us>(1, 3);
    enemies = levers(1);
  } else {
    return 0;
  }
  if ((own & SquareBitOf(hook)) == 0) return 0;
  return (theirs & enemies) ? -13 : 0;
}

// More enemy men than own pieces in the quarter of the board around the
// king's wing.
template <int Us>
int WingPressure(int kf) {
  constexpr SquareSet OwnHalf = OwnRank<Us>(1) | OwnRank<Us>(2) | OwnRank<Us>(3) | OwnRank<Us>(4);
  constexpr SquareSet QueenSide = FileSet(0) | FileSet(1) | FileSet(2) | FileSet(3);
  const SquareSet quarter = (kf <= 3 ? QueenSide : ~QueenSide) & OwnHalf;
  const int intruders = CountSquares(quarter & Board.colourSets[Us ^ 1]);
  if (intruders == 0) return 0;
  const SquareSet* own = Board.pieceSets[Us];
  const int defenders = CountSquares(quarter & (own[Knight] | own[Bishop] | own[Rook] | own[Queen]));
  return defenders < intruders ? (defenders - intruders) * 50 : 0;
}

// The king's square in the middle game by Phase 0 to 5: from the corner
// behind the pawns towards the centre as material comes off.
constexpr int KingPlaceScore(int phase, int k) { return (phase * CentreScore[k] + (6 - phase) * KingMiddleScore[k]) / 6; }
constexpr std::array<std::array<int, 64>, 6> KingPlaceByPhase = [] {
  std::array<std::array<int, 64>, 6> table{};
  for (int phase = 0; phase < 6; ++phase)
    for (int k = 0; k < 64; ++k) table[phase][k] = KingPlaceScore(phase, k);
  return table;
}();

template <int Us>
int MiddleGameKing(int k) {
  const int kf = FileOf(k);
  int s = Phase >= 0 ? KingPlaceByPhase[Phase][k] : KingPlaceScore(Phase, k);
  if (SquareBitOf(k) & OwnRank<Us>(1))
    s += PawnShieldScore[CountSquares(Board.pieceSets[Us][Pawn] & OwnRank<Us>(2) & StepTargets[King][k])];
  s += CastlingProspects<Us>(k);
  s += OpenFilesNearKing<Us>(kf);
  s += CastledShield<Us>(k);
  s += Levers<Us>(k);
  s += WingPressure<Us>(kf);
  // More material than at the start (after promotions) gives a phase below
  // 0; such positions are middle games of the fullest kind.
  return s * KingSafetyScale[Phase < 0 ? 0 : Phase] / 8;
}

template <int Us>
int KingOf() {
  const int k = Board.kingSquare[Us];
  int s = Phase > 5 ? EndingKing<Us>(k) : MiddleGameKing<Us>(k);

  // A king on its first rank walled in by its own pawns can be mated there.
  if (Phase > 3 && (SquareBitOf(k) & OwnRank<Us>(1))) {
    const SquareSet front = StepTargets[King][k] & OwnRank<Us>(2);
    if ((front & Board.pieceSets[Us][Pawn]) == front) s -= 40;
  }
  return s;
}

}  // namespace

int ScoreKing(int us) { return us == White ? KingOf<White>() : KingOf<Black>(); }

int KingBalance(int side) {
  const int white = KingOf<White>() - KingOf<Black>();
  return side == White ? white : -white;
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

template <int Us>
[[gnu::always_inline]] inline int DevelopmentOf(MovedMen moved) {
  const SquareSet* own = Board.pieceSets[Us];
  constexpr SquareSet KnightHomes =
      (SquareBitOf(1) | SquareBitOf(6) | SquareBitOf(57) | SquareBitOf(62)) & OwnRank<Us>(1);
  constexpr SquareSet BishopHomes =
      (SquareBitOf(2) | SquareBitOf(5) | SquareBitOf(58) | SquareBitOf(61)) & OwnRank<Us>(1);
  int s = -8 * CountSquares((own[Knight] & KnightHomes) | (own[Bishop] & BishopHomes));

  if (!StillDeveloping(Us)) return s;
  s -= (moved.once & SquareBitOf(Board.kingSquare[Us])) ? 28 : 8;
  s -= 20 * CountSquares(own[Rook] & moved.once);
  // Only the first queen is looked at; a side without a queen cannot have
  // moved it early.
  if (own[Queen]) s -= 40 * ((moved.once & SquareBitOf(FirstSquare(own[Queen]))) != 0);
  s -= 7 * CountSquares((own[Knight] | own[Bishop]) & moved.twice);
  // A wing pawn (a, b, g and h files) counts once it has moved at all, a
  // centre pawn from its second move on. A pawn on its own second rank has
  // never moved (pawns only go forward), so it counts for nothing.
  constexpr SquareSet Wing = SquareSet{0x0101010101010101} * 0xC3;  // files a, b, g and h
  const SquareSet early = (moved.once & Wing) | (moved.twice & ~Wing);
  s -= 6 * CountSquares(own[Pawn] & ~OwnRank<Us>(2) & early);
  return s;
}

}  // namespace

int ScoreDevelopment(int us) {
  const MovedMen moved = StillDeveloping(us) ? FindMovedMen() : MovedMen{};
  return us == White ? DevelopmentOf<White>(moved) : DevelopmentOf<Black>(moved);
}

int DevelopmentBalance(int side) {
  const MovedMen moved = StillDeveloping(White) || StillDeveloping(Black) ? FindMovedMen() : MovedMen{};
  const int white = DevelopmentOf<White>(moved) - DevelopmentOf<Black>(moved);
  return side == White ? white : -white;
}
