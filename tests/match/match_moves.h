// The board side of a driver that referees engines: the program's own move
// generator judges every move they send, the way a front end would, and
// tells when the game is over. The move list of ply 1 is the scratch space.
#pragma once

#include <signal.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "board/attacks.h"
#include "board/keys.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/setup.h"
#include "board/tables.h"

// The tables and the starting position; and no end of the driver by
// SIGPIPE when it writes to an engine that has gone (that shows up on
// reading, where the driver can say what went wrong).
inline void SetUpDriver() {
  signal(SIGPIPE, SIG_IGN);
  InitialiseTables();
  NewGame();
  FillKeys();
  ComputeKeys();
}

// The legal moves of the current position, in PlyList[1] .. PlyList[2].
inline void GenerateLegalMoves() {
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  RemoveIllegalMoves(1);
}

inline int LegalMoveCount() {
  GenerateLegalMoves();
  return static_cast<int>(PlyList[2] - PlyList[1]);
}

// The legal moves of the current position as coordinates.
inline std::vector<std::string> LegalMoves() {
  GenerateLegalMoves();
  std::vector<std::string> moves;
  for (MoveEntry* e = PlyList[1]; e < PlyList[2]; ++e) moves.push_back(MoveToCoord(e->move));
  return moves;
}

// The legal move of the current position whose coordinate text is `text`,
// 0 when there is none. The promotion piece may come in either case.
inline Move FindLegalMove(const std::string& text) {
  GenerateLegalMoves();
  std::string wanted = text;
  if (wanted.size() == 5) wanted[4] = static_cast<char>(std::tolower(wanted[4]));
  for (MoveEntry* e = PlyList[1]; e < PlyList[2]; ++e) {
    std::string coord = MoveToCoord(e->move);
    if (coord.size() == 5) coord[4] = static_cast<char>(std::tolower(coord[4]));
    if (coord == wanted) return e->move;
  }
  return 0;
}

inline bool SideToMoveInCheck() {
  const int side = Board.sideToMove;
  return IsAttacked(Board.kingSquare[side], side ^ 1);
}

// How often the current position stood before since the last irreversible
// move: 2 makes the third time.
inline int Repetitions() {
  int count = 0;
  for (int i = HistoryTop; i >= LastIrreversible && i >= 0; --i)
    if (GameHistory[i].keyBefore == PositionKey) ++count;
  return count;
}

// The next pseudo-random number of a small generator of the driver's own,
// so that a seed gives the same openings everywhere.
inline std::uint64_t NextRandom(std::uint64_t& state) {
  state ^= state << 13, state ^= state >> 7, state ^= state << 17;
  return state;
}

// `plies` random legal moves from the starting position, as coordinates;
// fewer when a game ends on the way.
inline std::vector<std::string> RandomOpening(int plies, std::uint64_t seed) {
  NewGame();
  ResetHistory();
  std::uint64_t state = seed * 0x9e3779b97f4a7c15ull + 1;
  std::vector<std::string> moves;
  for (int i = 0; i < plies; ++i) {
    GenerateLegalMoves();
    const long n = PlyList[2] - PlyList[1];
    if (n == 0) break;
    Move m = PlyList[1][NextRandom(state) % static_cast<std::uint64_t>(n)].move;
    moves.push_back(MoveToCoord(m));
    PlayMove(Board.sideToMove, &m);
  }
  return moves;
}
