#include "eval/endings.h"

#include "board/bits.h"
#include "board/tables.h"
#include "eval/pawns.h"

namespace {

// Whether the defending king stands outside the square of the pawn and
// cannot step into it either (or may not, because the pawn moves first):
// then the pawn runs through whatever else stands on the board.
bool PawnOutrunsKing(int pawnColour, int pawn, int defenderKing) {
  const SquareSet square = PawnRaceZone[pawnColour][pawn];
  if (square & SquareBit[defenderKing]) return false;
  if ((StepTargets[King][defenderKing] & square) == 0) return true;
  return Board.sideToMove == pawnColour;
}

// The rules for a white pawn on rank pr with the white king on A (rank ar)
// and the black king on K: the known wins of the attacking king in front
// of or beside its pawn, with the opposition decided by the side to move.
bool WhitePawnWins(int p, int pr, int A, int ar, int K) {
  const bool whiteToMove = Board.sideToMove == White;
  if (ar == pr + 2) return true;
  if (ar == pr + 1) {
    if (ar == 5) return true;
    if (A < 40) {
      if (K != A + 16) return true;
      return !whiteToMove;
    }
  }
  if (ar == pr) {
    const int d = RankOf(K) - pr;
    if ((d < 2 || d > 4) && whiteToMove) return true;
    if ((d < 1 || d > 5) && !whiteToMove) return true;
    if (pr == 5) {
      if (K == A + 16) return false;
      return whiteToMove;
    }
  }
  if (pr == 6 && ar == 5) {
    if (K == p + 8 && K != A + 16) return false;
    return whiteToMove;
  }
  return false;
}

// The same rules for a black pawn, ranks counted from Black's side.
bool BlackPawnWins(int p, int pr, int A, int ar, int K) {
  const bool blackToMove = Board.sideToMove == Black;
  if (ar == pr - 2) return true;
  if (ar == pr - 1) {
    if (ar == 2) return true;
    if (A > 23) {
      if (K != A - 16) return true;
      return !blackToMove;
    }
  }
  if (ar == pr) {
    const int d = pr - RankOf(K);
    if ((d < 2 || d > 4) && blackToMove) return true;
    if ((d < 1 || d > 5) && !blackToMove) return true;
    if (pr == 2) {
      if (K == A - 16) return false;
      return blackToMove;
    }
  }
  if (pr == 1 && ar == 2) {
    if (K == p - 8 && K != A - 16) return false;
    return blackToMove;
  }
  return false;
}

int MaterialBalance(int side) { return Board.materialTotal[side] - Board.materialTotal[side ^ 1]; }

}  // namespace

int ScoreKPK(int side) {
  const int P = Board.pieceSets[White][Pawn] ? White : Black;
  const int p = FirstSquare(Board.pieceSets[P][Pawn]);
  const int pr = RankOf(p);
  const int A = Board.kingSquare[P], ar = RankOf(A);
  const int K = Board.kingSquare[P ^ 1];
  const int win = 100 + 4 * (P == White ? ar : 7 - ar) + 2 * PassedPawnScore[P][pr];

  int result;
  if (PawnOutrunsKing(P, p, K)) {
    result = win;
  } else if (FileOf(p) == 0 || FileOf(p) == 7) {
    result = 0;  // the defender reaches the corner in front of a rook's pawn
  } else if (FileOf(A) < FileOf(p) - 1 || FileOf(A) > FileOf(p) + 1) {
    result = 0;  // the king is too far from its pawn to escort it
  } else {
    const bool wins = P == White ? WhitePawnWins(p, pr, A, ar, K) : BlackPawnWins(p, pr, A, ar, K);
    result = wins ? win : 0;
  }
  return side == P ? result : -result;
}

int ScoreBareKing(int side, int loser) {
  const int W = loser ^ 1;
  // A lone minor piece, or nothing at all, can never mate.
  if (Board.materialTotal[W] < 550) return 0;
  const SquareSet* winner = Board.pieceSets[W];
  if (Board.materialTotal[W] == 700 && CountSquares(winner[Bishop]) == 1 && CountSquares(winner[Knight]) == 1)
    return ScoreKBNK(side, loser);
  const int lone = Board.kingSquare[loser];
  const int t = 150 - CentreScore[lone] - 6 * ManhattanDistance[Board.kingSquare[W]][lone];
  return MaterialBalance(side) + (side == W ? t : -t);
}

int ScoreKBNK(int side, int loser) {
  const int W = loser ^ 1;
  const int k = Board.kingSquare[loser];
  const int bishop = FirstSquare(Board.pieceSets[W][Bishop]);
  const int knight = FirstSquare(Board.pieceSets[W][Knight]);
  const int corner = IsLightSquare(bishop) ? (k & ~7) + 7 - (k & 7) : k;
  const int winnerKing = Board.kingSquare[W];
  int t = 300 - 6 * ManhattanDistance[winnerKing][k] - ManhattanDistance[knight][k] - ManhattanDistance[bishop][k] -
          CentreScore[k] - KbnkCornerScore[corner];
  if (CentreBlock & SquareBit[winnerKing]) t += 20;
  return MaterialBalance(side) + (side == W ? t : -t);
}
