/*
 * Plays legal moves on the shared board until one mates, taking each back before acting on the
 * result.
 */
#include "board/mate_in_one.h"

#include "board/attacks.h"
#include "board/makemove.h"
#include "board/movegen.h"

namespace {

int ListLegalMovesAt(int ply) {
  PlyList[ply + 1] = PlyList[ply];
  GenerateMoves(ply);
  RemoveIllegalMoves(ply);
  return static_cast<int>(PlyList[ply + 1] - PlyList[ply]);
}

// The side to move is in check and has no move: checkmated.
bool SideToMoveMated(int ply) {
  const int side = Board.sideToMove;
  // Having no moves without being in check is stalemate; testing check first also avoids listing
  // replies needlessly.
  return IsAttacked(Board.kingSquare[side], side ^ 1) && ListLegalMovesAt(ply) == 0;
}

}  // namespace

Move MateInOne(int ply) {
  const int count = ListLegalMovesAt(ply);
  const int side = Board.sideToMove;
  for (int i = 0; i < count; ++i) {
    // A copy is played because PlayMove rewrites the word's captured-piece bits.
    Move m = PlyList[ply][i].move;
    PlayMove(side, &m);
    const bool mates = SideToMoveMated(ply + 1);
    RetractMove(side ^ 1, &m);
    if (mates) return PlyList[ply][i].move;
  }
  return 0;
}

bool AllowsMateInOne(Move move, int ply) {
  const int side = Board.sideToMove;
  PlayMove(side, &move);
  const bool allows = MateInOne(ply) != 0;
  // PlayMove updated this local word, and RetractMove needs it in that form.
  RetractMove(side ^ 1, &move);
  return allows;
}
