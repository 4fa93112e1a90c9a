#include "eval/pawns.h"

#include "board/bits.h"
#include "board/tables.h"
#include "eval/pawn_hash.h"
#include "eval/relative.h"

namespace {

// Whole sets of pawns moved at once. a1 is the highest bit of a set, so a
// step towards the eighth rank is a shift right by 8, and a step towards the
// h-file a shift right by 1.
constexpr SquareSet EveryRank = SquareSet{0x0101010101010101};  // times a file byte: that file on every rank

// One rank towards colour Us's promotion rank, or away from it.
template <int Us>
constexpr SquareSet Ahead(SquareSet b) {
  return Us == White ? b >> 8 : b << 8;
}
template <int Us>
constexpr SquareSet Behind(SquareSet b) {
  return Us == White ? b << 8 : b >> 8;
}

// The set and every square behind it on the same files.
template <int Us>
constexpr SquareSet FillBehind(SquareSet b) {
  b |= Behind<Us>(b);
  b |= Us == White ? b << 16 : b >> 16;
  return b | (Us == White ? b << 32 : b >> 32);
}
template <int Us>
constexpr SquareSet FillAhead(SquareSet b) {
  return FillBehind<Us ^ 1>(b);
}

// The squares beside the set on its ranks.
constexpr SquareSet Sideways(SquareSet b) { return ((b & ~FileA) << 1) | ((b & ~FileH) >> 1); }

// The files that hold a square of the set: file f is bit 7 - f.
constexpr SquareSet FilesOf(SquareSet b) {
  b |= b >> 32;
  b |= b >> 16;
  b |= b >> 8;
  return b & 0xff;
}

// Squares attacked by pawns of colour Us standing on the set: by at least
// one of them, and by two.
template <int Us>
struct PawnAttacks {
  SquareSet once, twice;
  explicit constexpr PawnAttacks(SquareSet pawns)
      : once(Ahead<Us>((pawns & ~FileA) << 1) | Ahead<Us>((pawns & ~FileH) >> 1)),
        twice(Ahead<Us>((pawns & ~FileA) << 1) & Ahead<Us>((pawns & ~FileH) >> 1)) {}
};

// PawnSquareScore of colour Us as one set of squares for each value, so
// that the placement of all pawns is a few counts.
template <int Us>
struct SquareScoreSets {
  int value[64] = {};
  SquareSet squares[64] = {};
  int count = 0;
  constexpr SquareScoreSets() {
    for (int p = 0; p < 64; ++p) {
      const int v = PawnSquareScore[Us][p];
      if (v == 0) continue;
      int i = 0;
      while (i < count && value[i] != v) ++i;
      if (i == count) value[count++] = v;
      squares[i] |= SquareBitOf(p);
    }
  }
};
template <int Us>
constexpr SquareScoreSets<Us> PlacementSets{};

// The isolated pawn penalties are 8 on the edge files, 2 more for each file
// nearer the centre, and a fixed amount more on a half-open file; the
// structure score counts them that way.
constexpr bool IsolatedPenaltiesGrowByTwoTowardsTheCentre() {
  for (int f = 0; f < 8; ++f) {
    const int towardsCentre = f < 4 ? f : 7 - f;
    if (IsolatedPenalty[0][f] != 8 + 2 * towardsCentre) return false;
    if (IsolatedPenalty[1][f] - IsolatedPenalty[0][f] != IsolatedPenalty[1][0] - IsolatedPenalty[0][0]) return false;
  }
  return true;
}

// The structure score: everything that depends on the pawns and the phase
// alone, the part the pawn hash keeps. It is worked out for all pawns of
// the colour at once, set by set.
template <int Us>
[[gnu::noinline]] int PawnStructureScore(SquareSet& passed, SquareSet& weak) {
  constexpr int Them = Us ^ 1;
  const SquareSet own = Board.pieceSets[Us][Pawn], theirs = Board.pieceSets[Them][Pawn];
  const int doubledOrBackward = -(8 + Phase);
  int s = 0;

  constexpr const SquareScoreSets<Us>& placement = PlacementSets<Us>;
  for (int i = 0; i < placement.count; ++i) s += placement.value[i] * CountSquares(own & placement.squares[i]);

  // Passed: no enemy pawn ahead on its file or beside it, no own pawn ahead.
  const SquareSet ownAhead = FillBehind<Us>(Behind<Us>(own));  // squares with an own pawn further up the file
  const SquareSet stopped = FillBehind<Us>(Behind<Us>(theirs | Sideways(theirs)));
  passed = own & ~stopped & ~ownAhead;
  if (passed)
    for (int rank = 1; rank < 7; ++rank)
      s += CountSquares(passed & RankMask[rank]) * (Phase * PassedPawnScore[Us][rank] / 12);

  // Backward: no own pawn beside it on its rank or behind that could cover
  // its advance, nothing on the square in front, and that square attacked
  // by more enemy pawns than own pawns defend it. A pawn at home is held
  // back the same way if it cannot use its double step safely.
  const PawnAttacks<Us> cover(own);
  const PawnAttacks<Them> attack(theirs);
  const SquareSet contested = (attack.twice & ~cover.twice) | (attack.once & ~cover.once);
  const SquareSet supported = FillAhead<Us>(Sideways(own));
  const SquareSet blocked = Behind<Us>(own | theirs);
  constexpr SquareSet SecondRank = Us == White ? SquareSet{0xff} << 48 : SquareSet{0xff} << 8;
  const SquareSet backward = (own & ~supported & ~blocked & Behind<Us>(contested)) |
                             (own & SecondRank & ~Behind<Us>(supported) & Behind<Us>(Behind<Us>(contested)));
  weak = backward;

  // Tension: a pawn that can take an enemy pawn and also defends one of its
  // own is tied to both.
  const SquareSet defendsOwn = PawnAttacks<Them>(own).once;
  s -= 18 * CountSquares(own & attack.once & defendsOwn);

  // Doubled: once per file, however many pawns stand there.
  s += doubledOrBackward * (CountSquares(backward) + CountSquares(FilesOf(own & ownAhead)));

  // Isolated: no own pawn on the files beside. The penalty grows towards
  // the centre and is larger on a half-open file.
  const SquareSet ownFiles = FilesOf(own);
  const SquareSet isolated = own & ((ownFiles & ~((ownFiles << 1) | (ownFiles >> 1))) * EveryRank);
  if (isolated) {
    static_assert(IsolatedPenaltiesGrowByTwoTowardsTheCentre());
    constexpr SquareSet FilesBG = EveryRank * 0x42, FilesCF = EveryRank * 0x24, FilesDE = EveryRank * 0x18;
    const SquareSet halfOpen = isolated & ~(FilesOf(theirs) * EveryRank);
    s -= 8 * CountSquares(isolated) + 2 * CountSquares(isolated & FilesBG) + 4 * CountSquares(isolated & FilesCF) +
         6 * CountSquares(isolated & FilesDE) + (IsolatedPenalty[1][0] - IsolatedPenalty[0][0]) * CountSquares(halfOpen);
    weak |= isolated;
  }
  return s;
}

// A queen with a pawn on f6 (c6) in front of a king that castled on that
// side (White; Black mirrored): the mating net on g7 (b7).
template <int Us>
int QueenAndAdvancedPawn() {
  constexpr int Them = Us ^ 1;
  if (Board.pieceSets[Us][Queen] == 0) return 0;
  const SquareSet own = Board.pieceSets[Us][Pawn];
  constexpr SquareSet FPawn = SquareBitOf(OwnSquare<Us>(5, 6)), CPawn = SquareBitOf(OwnSquare<Us>(2, 6));  // f6 c6 / f3 c3
  constexpr int GSquare = OwnSquare<Us>(6, 7), BSquare = OwnSquare<Us>(1, 7);  // g7 b7 / g2 b2
  const bool hasF = (own & FPawn) != 0, hasC = (own & CPawn) != 0;
  if (!hasF && !hasC) return 0;
  const SquareSet king = SquareBitOf(Board.kingSquare[Them]);
  if ((king & (OwnRank<Us>(7) | OwnRank<Us>(8))) == 0) return 0;
  int s = 0;
  if (hasF && (StepTargets[King][GSquare] & king)) s += 40;
  if (hasC && (StepTargets[King][BSquare] & king)) s += 40;
  return s;
}

// Two passed pawns side by side on the sixth and seventh ranks beat a lone
// rook or knight, unless the enemy king stands in their way.
template <int Us>
int ConnectedAdvancedPassers() {
  constexpr int Them = Us ^ 1;
  const SquareSet advanced = PassedPawns[Us] & (OwnRank<Us>(6) | OwnRank<Us>(7));
  if (!advanced) return 0;
  const int pieces = Board.materialPieces[Them];
  const bool loneRook = pieces == 550;
  const bool loneKnight = pieces == 350 && Board.pieceSets[Them][Knight] != 0;
  if (!loneRook && !loneKnight) return 0;
  const int k = Board.kingSquare[Them];
  const bool kingInTheWay = (SquareBitOf(k) & HalfOfBoard[Them]) != 0;
  int s = 0;
  for (int file = 0; file < 7; ++file) {
    if ((advanced & FileMask[file]) == 0 || (advanced & FileMask[file + 1]) == 0) continue;
    if (kingInTheWay && (FileOf(k) == file || FileOf(k) == file + 1)) continue;
    s += 50;
  }
  return s;
}

// A d- or e-pawn still at home with a piece in front of it shuts in the
// bishop and the other centre pawn.
template <int Us>
int BlockedCentrePawn() {
  constexpr SquareSet CentreHome = SquareBitOf(OwnSquare<Us>(3, 2)) | SquareBitOf(OwnSquare<Us>(4, 2));  // d2 e2 / d7 e7
  return (Board.pieceSets[Us][Pawn] & CentreHome & Behind<Us>(Board.occupied)) ? -48 : 0;
}

// Against a bare king (pawns aside) a passed pawn whose square the king
// cannot enter queens by force.
template <int Us>
int UnstoppablePassers() {
  constexpr int Them = Us ^ 1;
  if (PassedPawns[Us] == 0 || Board.materialPieces[Them] != 0) return 0;
  const int k = Board.kingSquare[Them];
  const bool usToMove = Board.sideToMove == Us;
  int s = 0;
  for (SquareSet b = PassedPawns[Us]; b;) {
    const int p = PopFirstSquare(b);
    const SquareSet square = PawnRaceZone[Us][p];
    const bool runs = usToMove ? (square & SquareBitOf(k)) == 0 : (square & StepTargets[King][k]) == 0;
    if (runs) s += 2 * PassedPawnScore[Us][RankOf(p)];
  }
  return s;
}

// With the kings on opposite wings and plenty of material, pawns advance on
// the enemy king.
template <int Us>
int PawnStorm() {
  constexpr int Them = Us ^ 1;
  const int k = Board.kingSquare[Them];
  const int fileDiff = FileOf(Board.kingSquare[Us]) - FileOf(k);
  if ((fileDiff > -4 && fileDiff < 4) || Board.materialTotal[White] + Board.materialTotal[Black] <= 3449) return 0;
  int s = 0;
  const SquareSet stormers = Board.pieceSets[Us][Pawn] & (FileMask[FileOf(k)] | NeighbourFiles[FileOf(k)]);
  for (SquareSet b = stormers; b;) s += (5 - KingDistance[PopFirstSquare(b)][k]) * 10;
  return s;
}

template <int Us>
int PawnsOf() {
  if (Board.pieceSets[Us][Pawn] == 0) {
    PassedPawns[Us] = WeakPawns[Us] = 0;
    return 0;
  }

  ++PawnHashProbes;
  PawnHashEntry& entry = PawnHashTable[Us][PawnKey & PawnSlotMask];
  const std::uint32_t key32 = static_cast<std::uint32_t>(PawnKey >> 32);
  int s;
  if (entry.phase == Phase && entry.key32 == key32) {
    ++PawnHashHits;
    s = entry.score;
    PassedPawns[Us] = entry.passed;
    WeakPawns[Us] = entry.weak;
  } else {
    s = PawnStructureScore<Us>(PassedPawns[Us], WeakPawns[Us]);
    entry = PawnHashEntry{key32, PassedPawns[Us], WeakPawns[Us], s, Phase};
  }

  s += QueenAndAdvancedPawn<Us>();
  s += ConnectedAdvancedPassers<Us>();
  s += BlockedCentrePawn<Us>();
  s += UnstoppablePassers<Us>();
  s += PawnStorm<Us>();
  return s;
}

}  // namespace

int ScorePawns(int us) { return us == White ? PawnsOf<White>() : PawnsOf<Black>(); }

int PawnsBalance(int side) {
  if (side == White) {
    const int s = PawnsOf<White>();
    return s - PawnsOf<Black>();
  }
  const int s = PawnsOf<Black>();
  return s - PawnsOf<White>();
}
