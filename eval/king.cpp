#include "eval/king.h"

#include <array>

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

int ScoreDevelopment(int us) {
  const SquareSet* own = Board.pieceSets[us];
  const SquareSet homeRank = RelativeRank(us, 1);
  constexpr SquareSet KnightHomes = SquareBitOf(1) | SquareBitOf(6) | SquareBitOf(57) | SquareBitOf(62);
  constexpr SquareSet BishopHomes = SquareBitOf(2) | SquareBitOf(5) | SquareBitOf(58) | SquareBitOf(61);
  int s = -8 * CountSquares(((own[Knight] & KnightHomes) | (own[Bishop] & BishopHomes)) & homeRank);

  if (Board.hasCastled[us] != 0 || HistoryTop >= 38) return s;
  // The counts below are added as 0 or 1 rather than branched on: which
  // pieces have moved follows no pattern a branch predictor could learn.
  // Reached is 1 when a piece has moved at least `times` times, from the
  // sign of the difference, so that no compiler makes a branch of it.
  auto reached = [](int moved, int times) { return static_cast<int>(static_cast<unsigned>(times - 1 - moved) >> 31); };
  s -= TimesMoved[Board.kingSquare[us]] > 0 ? 28 : 8;
  for (SquareSet b = own[Rook]; b;) s -= 20 * reached(TimesMoved[PopFirstSquare(b)], 1);
  // Only the first queen is looked at; a side without a queen cannot have
  // moved it early.
  if (own[Queen]) s -= 40 * reached(TimesMoved[FirstSquare(own[Queen])], 1);
  for (SquareSet b = own[Knight] | own[Bishop]; b;) s -= 7 * reached(TimesMoved[PopFirstSquare(b)], 2);
  // A wing pawn (a, b, g and h files) counts once it has moved at all, a
  // centre pawn from its second move on. A pawn on its own second rank has
  // never moved (pawns only go forward), so it counts for nothing and is
  // not looked at.
  static constexpr std::array<int, 64> EarlyMoves = [] {
    std::array<int, 64> moves{};
    for (int p = 0; p < 64; ++p) moves[p] = (FileOf(p) <= 1 || FileOf(p) >= 6) ? 1 : 2;
    return moves;
  }();
  for (SquareSet b = own[Pawn] & ~RelativeRank(us, 2); b;) {
    const int p = PopFirstSquare(b);
    s -= 6 * reached(TimesMoved[p], EarlyMoves[p]);
  }
  return s;
}
