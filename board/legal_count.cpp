#include "board/legal_count.h"

#include "board/attacks.h"
#include "board/bits.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/movegen_rules.h"
#include "board/tables.h"

namespace {

// Lists the moves into the list of ply p with `generate`, and counts those
// that leave the mover's king safe: `all` tests every one, otherwise only
// the captures in passing are tested (the list is legal but for them).
template <typename Generate>
int CountByPlaying(int ply, Generate generate, bool all) {
  const int side = Board.sideToMove, x = side ^ 1;
  MoveEntry* const end = PlyList[ply + 1];
  PlyList[ply + 1] = PlyList[ply];
  generate(ply);
  int count = 0;
  for (MoveEntry* e = PlyList[ply]; e < PlyList[ply + 1]; ++e) {
    if (!all && !(e->move & EnPassantFlag)) {
      ++count;
      continue;
    }
    PlayMove(side, &e->move);
    if (!IsAttacked(Board.kingSquare[side], x)) ++count;
    RetractMove(x, &e->move);
  }
  MovesGenerated -= PlyList[ply + 1] - PlyList[ply];
  PlyList[ply + 1] = end;
  return count;
}

// Moves of a pawn set counted by shifting the whole set, promotions four
// times over.
template <int Side>
int CountPawnMoves(SquareSet pawns, SquareSet empty, SquareSet enemies) {
  using G = PawnGeometry<Side>;
  const SquareSet last = G::LastRank();
  const SquareSet steps = G::Ahead(pawns) & empty;
  const SquareSet doubles = G::Ahead(steps & G::DoubleStepRank()) & empty;
  const SquareSet captures7 = G::Capture7(pawns) & enemies, captures9 = G::Capture9(pawns) & enemies;
  return CountSquares(steps & ~last) + CountSquares(doubles) + CountSquares(captures7 & ~last) +
         CountSquares(captures9 & ~last) +
         4 * (CountSquares(steps & last) + CountSquares(captures7 & last) + CountSquares(captures9 & last));
}

template <int Side>
int CountLegal(int ply) {
  constexpr int X = Side ^ 1;
  const SquareSet* own = Board.pieceSets[Side];
  const SquareSet* enemy = Board.pieceSets[X];
  const int k = Board.kingSquare[Side];
  if (own[King] != SquareBit[k]) return CountByPlaying(ply, GenerateMoves, true);
  if (IsAttacked(k, X)) return CountByPlaying(ply, GenerateEvasions, false);

  const SquareSet occupied = Board.occupied, mine = Board.colourSets[Side];
  const SquareSet targets = ~mine;

  // A piece alone between the king and an enemy slider on the slider's kind
  // of line may only move along that line, the slider's square included.
  SquareSet pinned = 0;
  SquareSet pinLine[64];
  for (SquareSet snipers = ((enemy[Bishop] | enemy[Queen]) & StepTargets[Bishop][k]) |
                           ((enemy[Rook] | enemy[Queen]) & StepTargets[Rook][k]);
       snipers;) {
    const int t = PopFirstSquare(snipers);
    const SquareSet between = PathTo[k][t] & SquareClearMask[t] & occupied;
    if (between && !(between & (between - 1)) && (between & mine)) {
      pinned |= between;
      pinLine[FirstSquare(between)] = PathTo[k][t];
    }
  }

  int count = 0;
  // A pinned knight can never stay on its line.
  for (SquareSet p = own[Knight] & ~pinned; p;) count += CountSquares(StepTargets[Knight][PopFirstSquare(p)] & targets);
  for (SquareSet p = own[Bishop] | own[Queen]; p;) {
    const int from = PopFirstSquare(p);
    SquareSet reach = BishopAttacksFrom(from) & targets;
    if (pinned & SquareBit[from]) reach &= pinLine[from];
    count += CountSquares(reach);
  }
  for (SquareSet p = own[Rook] | own[Queen]; p;) {
    const int from = PopFirstSquare(p);
    SquareSet reach = RookAttacksFrom(from) & targets;
    if (pinned & SquareBit[from]) reach &= pinLine[from];
    count += CountSquares(reach);
  }
  // Out of check, no slider looks through the king's square, so each step
  // is safe exactly when its square is not attacked with the king at home.
  for (SquareSet steps = StepTargets[King][k] & targets; steps;)
    if (!IsAttacked(PopFirstSquare(steps), X)) ++count;

  // Captures in passing are rare and can uncover the king along the rank
  // of both pawns; they are counted by making them.
  const int ep = Board.epSquare;
  SquareSet enemies = Board.colourSets[X];
  if (ep >= 0) enemies &= SquareClearMask[ep];
  const SquareSet empty = ~occupied;
  count += CountPawnMoves<Side>(own[Pawn] & ~pinned, empty, enemies);
  for (SquareSet p = own[Pawn] & pinned; p;) {
    const int from = PopFirstSquare(p);
    count += CountPawnMoves<Side>(SquareBit[from], empty & pinLine[from], enemies & pinLine[from]);
  }
  if (ep >= 0 && !(mine & SquareBit[ep]))
    for (SquareSet p = PawnAttackersOf(ep, Side); p;) {
      Move m = ep | EnPassantFlag | (PopFirstSquare(p) << 6);
      PlayMove(Side, &m);
      if (!IsAttacked(k, X)) ++count;
      RetractMove(X, &m);
    }

  // The generator tests every square the king crosses; out of check a
  // castling it would list is legal.
  if (Board.castleRights & (Side == White ? WhiteKingside | WhiteQueenside : BlackKingside | BlackQueenside))
    for (const CastleRule& rule : CastleRules[Side])
      if ((Board.castleRights & rule.right) && (own[King] & SquareBit[rule.king]) &&
          (own[Rook] & SquareBit[rule.rook]) && !(occupied & rule.mustBeEmpty) && !IsAttacked(rule.safe[1], X) &&
          !IsAttacked(rule.safe[2], X))
        ++count;
  return count;
}

}  // namespace

int CountLegalMoves(int ply) { return Board.sideToMove == White ? CountLegal<White>(ply) : CountLegal<Black>(ply); }
