#include "board/perft.h"

#include "board/attacks.h"
#include "board/legal_count.h"
#include "board/makemove.h"
#include "board/movegen.h"

std::uint64_t CountLeaves(int depth, int ply) {
  // The moves of the last ply are counted, not made: each legal one is a
  // leaf and nothing more is asked of it.
  if (depth <= 1) return static_cast<std::uint64_t>(CountLegalMoves(ply));
  const int side = Board.sideToMove, x = side ^ 1;
  PlyList[ply + 1] = PlyList[ply];
  GenerateMoves(ply);
  std::uint64_t nodes = 0;
  for (MoveEntry* e = PlyList[ply]; e < PlyList[ply + 1]; ++e) {
    PlayMove(side, &e->move);
    if (!IsAttacked(Board.kingSquare[side], x)) nodes += CountLeaves(depth - 1, ply + 1);
    RetractMove(x, &e->move);
  }
  return nodes;
}
