// Positions of random games, for tests that check a property of every move
// of many kinds of position (promotions, checks with pins, castling after
// the rooks have wandered) that hand-made positions alone would miss.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "board/makemove.h"
#include "board/movegen.h"
#include "board_fixture.h"

// The legal moves of the current position as the list of ply 1.
inline std::vector<Move> FillLegalList() {
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  RemoveIllegalMoves(1);
  return MovesOfPly(1);
}

// Plays `games` random games of at most `plies` moves from the given start
// positions in turn and calls visit() at every position that has a legal
// move, with the legal moves in the list of ply 1. Stops at the first
// fatal failure.
template <typename Visit>
void ForEachRandomPosition(unsigned seed, const std::vector<const char*>& starts, int games, int plies,
                           Visit visit) {
  std::mt19937 random(seed);
  for (int game = 0; game < games; ++game) {
    ASSERT_EQ(SetPosition(starts[game % starts.size()]), 0);
    for (int ply = 0; ply < plies; ++ply) {
      if (FillLegalList().empty()) break;
      visit();
      if (testing::Test::HasFatalFailure()) return;
      const std::vector<Move> legal = FillLegalList();
      Move m = legal[random() % legal.size()];
      PlayMove(Board.sideToMove, &m);
    }
  }
}
