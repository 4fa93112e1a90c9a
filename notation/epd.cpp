#include "notation/epd.h"

#include <cstdio>
#include <cstring>

#include "board/bits.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/setup.h"
#include "board/tables.h"

namespace {

int PieceOfLetter(char letter, int* colour) {
  for (int t = Pawn; t <= King; ++t) {
    if (letter == PieceLetters[t]) {
      *colour = White;
      return t;
    }
    if (letter == PieceLettersLower[t]) {
      *colour = Black;
      return t;
    }
  }
  return Empty;
}

void PlacePiece(int colour, int type, int s) {
  Board.pieceSets[colour][type] |= SquareBit[s];
  Board.occFiles |= FileViewBit[s];
  Board.occDiagonals |= DiagViewBit[s];
  Board.occAntiDiagonals |= AntiViewBit[s];
  if (type != King) Board.materialTotal[colour] = static_cast<std::int16_t>(Board.materialTotal[colour] + PieceValue[type]);
}

// Everything that follows from the pieces placed: material without pawns,
// king squares, colour sets, PieceOn and the guessed move counts.
void DerivePieceViews() {
  for (int c = White; c <= Black; ++c) {
    Board.materialPieces[c] =
        static_cast<std::int16_t>(Board.materialTotal[c] - 100 * CountSquares(Board.pieceSets[c][Pawn]));
    Board.kingSquare[c] = static_cast<std::int16_t>(FirstSquare(Board.pieceSets[c][King]));
  }
  RefreshOccupancy();
  RebuildPieceOn();
  GuessTimesMoved();
}

void DeriveKeysAndPhase() {
  ComputeKeys();
  Phase = PhaseOfMaterial();
}

// A format error leaves the board as far as the text described it, but with
// every view of it consistent, so that whatever runs next (generation, the
// move maker, the keys) sees one coherent position.
int FormatError(bool piecesDerived) {
  if (!piecesDerived) DerivePieceViews();
  DeriveKeysAndPhase();
  return 1;
}

// The piece placement, ranks 8 down to 1, files a to h. Returns the position
// of the space that ends the field, or -1 on a format error.
int ReadPlacement(const char* line) {
  int rank = 7, file = 0, i = 0;
  for (;; ++i) {
    const char ch = line[i];
    if (ch == '\0') return -1;
    if (ch == ' ') return i;
    int colour = White;
    if (ch == '/') {
      --rank;
      file = 0;
      // A ninth rank may only be empty and end the field.
      if (rank < 0) return line[i + 1] == ' ' ? i + 1 : -1;
    } else if (ch >= '0' && ch <= '9') {
      file += ch - '0';
    } else if (int type = PieceOfLetter(ch, &colour)) {
      PlacePiece(colour, type, rank * 8 + file);
      ++file;
    } else {
      ++file;
    }
    if (file > 8) return -1;
    if (file == 8 && line[i + 1] != '/' && line[i + 1] != ' ') return -1;
  }
}

}  // namespace

int ReadEpdLine(const char* line) {
  std::memset(&Board, 0, sizeof Board);
  Board.epSquare = -1;

  int i = ReadPlacement(line);
  if (i < 0) return FormatError(false);
  DerivePieceViews();
  ++i;  // the space after the placement

  if (line[i] == 'w') Board.sideToMove = White;
  else if (line[i] == 'b') Board.sideToMove = Black;
  else return FormatError(true);
  if (line[++i] != ' ') return FormatError(true);
  ++i;

  for (;; ++i) {
    const char ch = line[i];
    if (ch == 'K') Board.castleRights |= WhiteKingside;
    else if (ch == 'Q') Board.castleRights |= WhiteQueenside;
    else if (ch == 'k') Board.castleRights |= BlackKingside;
    else if (ch == 'q') Board.castleRights |= BlackQueenside;
    else if (ch == ' ') break;
    else if (ch == '-' && line[i + 1] == ' ') {
      ++i;
      break;
    } else return FormatError(true);
  }
  ++i;

  if (line[i] == '-') {
    Board.epSquare = -1;
    ++i;
  } else if (line[i] >= 'a' && line[i] <= 'h' && (line[i + 1] == '3' || line[i + 1] == '6')) {
    Board.epSquare = static_cast<std::int16_t>((line[i + 1] - '1') * 8 + (line[i] - 'a'));
    i += 2;
  } else {
    return FormatError(true);
  }

  EpdBestMove[0] = '\0';
  EpdId[0] = '\0';
  const char* rest = line + i;
  if (const char* bm = std::strstr(rest, "bm")) std::sscanf(bm, "bm %63[^;];", EpdBestMove);
  if (const char* id = std::strstr(rest, "id")) std::sscanf(id, "id %31[^;];", EpdId);

  DeriveKeysAndPhase();
  return 0;
}
