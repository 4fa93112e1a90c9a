// Helpers for the tests of the search: a transposition table, positions
// along random games, and a fixed-depth Iterate whose output is captured.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board/engine_state.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board_fixture.h"
#include "console_capture.h"
#include "random_walk.h"
#include "search/iterate.h"
#include "search/time_control.h"
#include "search/transposition.h"

// The board and a small transposition table, once per process.
inline void EnsureSearchReady() {
  EnsureBoardReady();
  if (TransTable[0] == nullptr) {
    Printed([] {
      SetHashSize(1 << 15);
      AllocateHashTables();
    });
  }
}

// A search entered directly at `ply`: the lists of the plies below are
// empty, as if each parent had listed no moves.
inline void StartListsAt(int ply) {
  for (int p = 2; p <= ply; ++p) PlyList[p] = PlyList[1];
}

// FEN-free positions for wide coverage: the start position and then `plies`
// random legal moves (fewer when the game ends), as a fresh history.
inline void PlayRandomMoves(std::mt19937& random, int plies) {
  SetStartPosition();
  for (int i = 0; i < plies; ++i) {
    std::vector<Move> moves = FillLegalList();
    if (moves.empty()) break;
    Move m = moves[random() % moves.size()];
    PlayMove(Board.sideToMove, &m);
  }
}

// Runs one Iterate to a fixed depth outside engine mode, without thinking
// output unless `thinking`, and returns what it printed.
inline std::string SearchToDepth(int depth, bool thinking = false) {
  DepthLimit = depth;
  std::uint32_t keep = ModeFlags.load() & (HashOn | NullMoveOn);
  ModeFlags.store(keep | (thinking ? std::uint32_t{ShowThinking} : 0u));
  return Printed(Iterate);
}
