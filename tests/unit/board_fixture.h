// Sets the engine up for tests and tools that run without the program's
// start-up (no reader thread, no transposition table): the tables, a new
// game and the keys, once per process.
#pragma once

#include "board/bits.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/setup.h"
#include "board/tables.h"
#include "notation/epd.h"

inline void EnsureBoardReady() {
  static bool ready = false;
  if (ready) return;
  InitialiseTables();
  NewGame();
  FillKeys();
  ComputeKeys();
  ready = true;
}

// The position of a FEN or EPD line with a fresh history, as the setboard
// command leaves it. Returns ReadEpdLine's result (0 when it parsed).
inline int SetPosition(const char* fen) {
  EnsureBoardReady();
  int result = ReadEpdLine(fen);
  ResetHistory();
  return result;
}

// The starting position with a fresh history, as the new command leaves it.
inline void SetStartPosition() {
  EnsureBoardReady();
  NewGame();
  ResetHistory();
}

// ------------------------------------------------------------ small helpers
#include <string>
#include <vector>

#include "board/movegen.h"

// "e4" -> 28.
inline int Sq(const char* name) { return (name[1] - '1') * 8 + (name[0] - 'a'); }

inline SquareSet SetOf(std::initializer_list<const char*> names) {
  SquareSet set = 0;
  for (const char* n : names) set |= SquareBit[Sq(n)];
  return set;
}

// The moves of the list of a ply, in list order.
inline std::vector<Move> MovesOfPly(int ply) {
  std::vector<Move> moves;
  for (MoveEntry* e = PlyList[ply]; e < PlyList[ply + 1]; ++e) moves.push_back(e->move);
  return moves;
}

// A fresh list of ply 1 from one of the generators, in coordinate text.
inline std::vector<std::string> ListOf(void (*generator)(int)) {
  PlyList[2] = PlyList[1];
  generator(1);
  std::vector<std::string> texts;
  for (Move m : MovesOfPly(1)) texts.push_back(MoveToCoord(m));
  return texts;
}
