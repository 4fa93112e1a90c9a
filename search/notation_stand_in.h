// TEMPORARY: until the SAN writer and the board diagram are merged, moves are
// shown in coordinate text and the board is not drawn. Then this file goes.
#pragma once

#include "board/movegen.h"

namespace notation_stand_in {
inline char SanBuffer[8];
inline void MoveToSan(Move m, int) {
  const char* text = MoveToCoord(m);
  int i = 0;
  for (; text[i] && i < 7; ++i) SanBuffer[i] = text[i];
  SanBuffer[i] = '\0';
}
inline void DrawBoard() {}
}  // namespace notation_stand_in
using namespace notation_stand_in;
