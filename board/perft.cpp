#include "board/perft.h"

#include "board/attacks.h"
#include "board/makemove.h"
#include "board/movegen.h"

std::uint64_t CountLeaves(int depth, int ply) {
  const int side = Board.sideToMove, x = side ^ 1;
  PlyList[ply + 1] = PlyList[ply];
  GenerateMoves(ply);
  std::uint64_t nodes = 0;
  for (MoveEntry* e = PlyList[ply]; e < PlyList[ply + 1]; ++e) {
    PlayMove(side, &e->move);
    // At the last ply a legal move is a leaf; no need to go further.
    if (!IsAttacked(Board.kingSquare[side], x)) nodes += depth > 1 ? CountLeaves(depth - 1, ply + 1) : 1;
    RetractMove(x, &e->move);
  }
  return nodes;
}
