// The SAN writer.
#include "notation/san.h"

#include <cstring>

#include "board/attacks.h"
#include "board/bits.h"
#include "board/makemove.h"
#include "board/movegen.h"

namespace {

// The origin of the first move in the list of `ply` that brings another
// piece of the mover's type to the same square, or NoSquare. Only this first
// rival decides the added character: the writer scans the list once, and
// with three pieces able to reach a square the text may then not tell them
// all apart, a price paid for the speed of the thinking output.
int FirstRival(int ply, int from, int to, int piece) {
  if (CountSquares(Board.pieceSets[Board.sideToMove][piece]) < 2) return NoSquare;
  for (const MoveEntry* e = PlyList[ply]; e < PlyList[ply + 1]; ++e) {
    const int origin = MoveFrom(e->move);
    if (origin != from && MoveTo(e->move) == to && PieceOn[origin] == piece) return origin;
  }
  return NoSquare;
}

char* WriteSquare(char* out, int square) {
  *out++ = SquareName[square][0];
  *out++ = SquareName[square][1];
  return out;
}

// "+" or "#" when the move gives check, found by playing it and listing the
// opponent's evasions in the scratch list of ply + 1; nothing otherwise.
char* WriteCheckMark(char* out, Move move, int ply) {
  const int side = Board.sideToMove;
  const std::int64_t generatedBefore = MovesGenerated;
  PlayMove(side, &move);
  if (IsAttacked(Board.kingSquare[side ^ 1], side)) {
    PlyList[ply + 2] = PlyList[ply + 1];
    GenerateEvasions(ply + 1);
    *out++ = PlyList[ply + 2] == PlyList[ply + 1] ? '#' : '+';
  }
  RetractMove(side ^ 1, &move);
  MovesGenerated = generatedBefore;
  return out;
}

}  // namespace

const char* MoveToSan(Move move, int ply) {
  const int from = MoveFrom(move), to = MoveTo(move);
  char* out = SanBuffer;

  // Castling is written without a check sign even when the rook gives
  // check. Such a check is rare, every reader takes O-O with or without the
  // sign, and the writer spares itself the mate test for it.
  if (move & CastleFlag) {
    std::strcpy(SanBuffer, (to == 6 || to == 62) ? "O-O" : "O-O-O");
    return SanBuffer;
  }

  const int piece = PieceOn[from];
  if (piece == Pawn) {
    // A pawn that changes file captures, en passant included; the file it
    // came from says which pawn, so a pawn needs no other disambiguation.
    if (PieceOn[to] != Empty || to == Board.epSquare) {
      *out++ = FileLetters[FileOf(from)];
      *out++ = 'x';
    }
    out = WriteSquare(out, to);
    if (const int promoted = PromoPiece(move)) {
      *out++ = '=';
      *out++ = PieceLetters[promoted];
    }
  } else {
    *out++ = PieceLetters[piece];
    const int rival = FirstRival(ply, from, to, piece);
    if (rival != NoSquare)
      *out++ = FileOf(rival) != FileOf(from) ? FileLetters[FileOf(from)] : RankDigits[RankOf(from)];
    if (PieceOn[to] != Empty) *out++ = 'x';
    out = WriteSquare(out, to);
  }
  out = WriteCheckMark(out, move, ply);
  *out = '\0';
  return SanBuffer;
}
