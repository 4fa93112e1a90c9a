#include "eval/pawns.h"

#include "board/bits.h"
#include "board/tables.h"
#include "eval/pawn_hash.h"
#include "eval/relative.h"

namespace {

constexpr int Forward[2] = {8, -8};  // one rank ahead for each colour

// Squares attacked by pawns of colour c standing on `from`.
inline SquareSet PawnCaptures(int c, int from) { return StepTargets[PawnPatternOf[c]][from]; }

// A square in front of a pawn that enemy pawns attack more often than own
// pawns defend it: the pawn cannot advance to it without being taken.
inline bool Contested(int us, int square, SquareSet own, SquareSet theirs) {
  const int attackers = CountSquares(theirs & PawnCaptures(us, square));
  const int defenders = CountSquares(own & PawnCaptures(us ^ 1, square));
  return attackers > defenders;
}

// The structure score: everything that depends on the pawns
// and the phase alone, the part the pawn hash keeps.
int PawnStructureScore(int us, SquareSet& passed, SquareSet& weak) {
  const int them = us ^ 1;
  const SquareSet own = Board.pieceSets[us][Pawn], theirs = Board.pieceSets[them][Pawn];
  const SquareSet secondRank = RelativeRank(us, 2);
  const int doubledOrBackward = -(8 + Phase);
  int s = 0;
  int onFile[8] = {};
  passed = weak = 0;

  for (SquareSet b = own; b;) {
    const int p = PopFirstSquare(b);
    const int file = FileOf(p);
    const SquareSet ownFile = FileMask[file];
    s += PawnSquareScore[us][p];

    const int lastSquare = us == White ? 56 + file : file;
    if ((theirs & PassedPawnZone[us][p]) == 0 && (own & PathTo[p][lastSquare]) == 0) {
      passed |= SquareBit[p];
      s += Phase * PassedPawnScore[us][RankOf(p)] / 12;
    }

    // Backward: no own pawn beside it on its rank or behind that could
    // cover its advance, and the square in front is held by enemy pawns.
    const int front = p + Forward[us];
    bool backward = (own & PassedPawnZone[them][front] & ~ownFile) == 0 && PieceOn[front] != Pawn &&
                    Contested(us, front, own, theirs);
    // A pawn at home is held back the same way if it cannot use its double
    // step safely.
    if (!backward && (SquareBit[p] & secondRank)) {
      const int jump = p + 2 * Forward[us];
      backward = (own & PassedPawnZone[them][jump] & ~ownFile) == 0 && Contested(us, jump, own, theirs);
    }
    if (backward) {
      weak |= SquareBit[p];
      s += doubledOrBackward;
    }

    // Tension: a pawn that can take an enemy pawn and also defends one of its
    // own is tied to both.
    const SquareSet targets = PawnCaptures(us, p);
    if ((targets & theirs) && (targets & own)) s -= 18;

    ++onFile[file];
  }

  for (int file = 0; file < 8; ++file) {
    const int n = onFile[file];
    if (n >= 2) s += doubledOrBackward;  // once per file, however many pawns stand there
    if (n >= 1 && (own & NeighbourFiles[file]) == 0) {
      const bool halfOpen = (theirs & FileMask[file]) == 0;
      s -= n * IsolatedPenalty[halfOpen][file];
      weak |= own & FileMask[file];
    }
  }
  return s;
}

// A queen with a pawn on f6 (c6) in front of a king that castled on that
// side (White; Black mirrored): the mating net on g7 (b7).
int QueenAndAdvancedPawn(int us) {
  const int them = us ^ 1;
  if (Board.pieceSets[us][Queen] == 0) return 0;
  const SquareSet own = Board.pieceSets[us][Pawn];
  const int fPawn = RelativeSquare(us, 5, 6), cPawn = RelativeSquare(us, 2, 6);      // f6 c6 / f3 c3
  const int gSquare = RelativeSquare(us, 6, 7), bSquare = RelativeSquare(us, 1, 7);  // g7 b7 / g2 b2
  const int k = Board.kingSquare[them];
  const bool hasF = (own & SquareBit[fPawn]) != 0, hasC = (own & SquareBit[cPawn]) != 0;
  if (!hasF && !hasC) return 0;
  if ((SquareBit[k] & (RelativeRank(us, 7) | RelativeRank(us, 8))) == 0) return 0;
  int s = 0;
  if (hasF && (StepTargets[King][gSquare] & SquareBit[k])) s += 40;
  if (hasC && (StepTargets[King][bSquare] & SquareBit[k])) s += 40;
  return s;
}

// Two passed pawns side by side on the sixth and seventh ranks beat a lone
// rook or knight, unless the enemy king stands in their way.
int ConnectedAdvancedPassers(int us) {
  const int them = us ^ 1;
  const SquareSet advanced = PassedPawns[us] & (RelativeRank(us, 6) | RelativeRank(us, 7));
  if (!advanced) return 0;
  const int pieces = Board.materialPieces[them];
  const bool loneRook = pieces == 550;
  const bool loneKnight = pieces == 350 && Board.pieceSets[them][Knight] != 0;
  if (!loneRook && !loneKnight) return 0;
  const int k = Board.kingSquare[them];
  const bool kingInTheWay = (SquareBit[k] & HalfOfBoard[us ^ 1]) != 0;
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
int BlockedCentrePawn(int us) {
  const SquareSet own = Board.pieceSets[us][Pawn];
  for (int p : {RelativeSquare(us, 3, 2), RelativeSquare(us, 4, 2)})  // d2 e2 / d7 e7
    if ((own & SquareBit[p]) && (Board.occupied & SquareBit[p + Forward[us]])) return -48;
  return 0;
}

// Against a bare king (pawns aside) a passed pawn whose square the king
// cannot enter queens by force.
int UnstoppablePassers(int us) {
  const int them = us ^ 1;
  if (PassedPawns[us] == 0 || Board.materialPieces[them] != 0) return 0;
  const int k = Board.kingSquare[them];
  const bool usToMove = Board.sideToMove == us;
  int s = 0;
  for (SquareSet b = PassedPawns[us]; b;) {
    const int p = PopFirstSquare(b);
    const SquareSet square = PawnRaceZone[us][p];
    const bool runs = usToMove ? (square & SquareBit[k]) == 0 : (square & StepTargets[King][k]) == 0;
    if (runs) s += 2 * PassedPawnScore[us][RankOf(p)];
  }
  return s;
}

// With the kings on opposite wings and plenty of material, pawns advance on
// the enemy king.
int PawnStorm(int us) {
  const int them = us ^ 1;
  const int k = Board.kingSquare[them];
  const int fileDiff = FileOf(Board.kingSquare[us]) - FileOf(k);
  if ((fileDiff > -4 && fileDiff < 4) || Board.materialTotal[White] + Board.materialTotal[Black] <= 3449) return 0;
  int s = 0;
  const SquareSet stormers = Board.pieceSets[us][Pawn] & (FileMask[FileOf(k)] | NeighbourFiles[FileOf(k)]);
  for (SquareSet b = stormers; b;) s += (5 - KingDistance[PopFirstSquare(b)][k]) * 10;
  return s;
}

}  // namespace

int ScorePawns(int us) {
  if (Board.pieceSets[us][Pawn] == 0) {
    PassedPawns[us] = WeakPawns[us] = 0;
    return 0;
  }

  ++PawnHashProbes;
  PawnHashEntry& entry = PawnHashTable[us][PawnKey & PawnSlotMask];
  const std::uint32_t key32 = static_cast<std::uint32_t>(PawnKey >> 32);
  int s;
  if (entry.phase == Phase && entry.key32 == key32) {
    ++PawnHashHits;
    s = entry.score;
    PassedPawns[us] = entry.passed;
    WeakPawns[us] = entry.weak;
  } else {
    s = PawnStructureScore(us, PassedPawns[us], WeakPawns[us]);
    entry = PawnHashEntry{key32, PassedPawns[us], WeakPawns[us], s, Phase};
  }

  s += QueenAndAdvancedPawn(us);
  s += ConnectedAdvancedPassers(us);
  s += BlockedCentrePawn(us);
  s += UnstoppablePassers(us);
  s += PawnStorm(us);
  return s;
}
