/*
 * Prints the global Board to LogStream as text: a line of state, then the squares rank by rank
 * with White at the bottom, each looked up in the piece sets.
 */
#include "notation/diagram.h"

#include <cstdio>

#include "board/board.h"
#include "board/engine_state.h"

namespace {

// The two characters of a square: the piece letter, upper case for White,
// or a dot, and a space.
const char* SquareText(int square) {
  // The colour and piece constants index this table, so its order must follow theirs, with the
  // empty square first.
  static constexpr const char* Texts[2][7] = {{". ", "P ", "N ", "B ", "R ", "Q ", "K "},
                                              {". ", "p ", "n ", "b ", "r ", "q ", "k "}};
  for (int colour = White; colour <= Black; ++colour)
    for (int type = Pawn; type <= King; ++type)
      if (Board.pieceSets[colour][type] & SquareBit[square]) return Texts[colour][type];
  return Texts[White][Empty];
}

}  // namespace

void DrawBoard() {
  std::FILE* out = LogStream;
  std::fprintf(out, "\n");
  std::fprintf(out, Board.sideToMove == White ? "white  " : "black  ");
  if (Board.castleRights & WhiteKingside) std::fprintf(out, "K");
  if (Board.castleRights & WhiteQueenside) std::fprintf(out, "Q");
  if (Board.castleRights & BlackKingside) std::fprintf(out, "k");
  if (Board.castleRights & BlackQueenside) std::fprintf(out, "q");
  // No en-passant square is stored as -1, which must not index SquareName.
  if (Board.epSquare >= 0 && Board.epSquare < 64) std::fprintf(out, "  %s", SquareName[Board.epSquare]);
  std::fprintf(out, "\n");
  for (int rank = 7; rank >= 0; --rank) {
    // Squares count from a1 = 0, so rank 7 starts at 56 (a8) and the last row ends at 7 (h1).
    for (int file = 0; file < 8; ++file) std::fprintf(out, "%s", SquareText(rank * 8 + file));
    std::fprintf(out, "\n");
  }
  std::fprintf(out, "\n");
}
