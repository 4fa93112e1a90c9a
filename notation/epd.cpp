#include "notation/epd.h"

#include <cstdio>
#include <cstring>

#include "board/bits.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/setup.h"
#include "board/snapshot.h"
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

// The piece placement, ranks 8 down to 1, files a to h: every rank names
// its eight squares with piece letters and counts of empty squares (1 to 8).
// Returns the position of the space that ends the field, or -1 on a format
// error.
int ReadPlacement(const char* line) {
  int rank = 7, file = 0, i = 0;
  for (;; ++i) {
    const char ch = line[i];
    if (ch == '\0') return -1;
    if (ch == ' ') return rank == 0 && file == 8 ? i : -1;
    int colour = White;
    if (ch == '/') {
      if (file != 8) return -1;
      --rank;
      file = 0;
      // A ninth rank may only be empty and end the field.
      if (rank < 0) return line[i + 1] == ' ' ? i + 1 : -1;
    } else if (ch >= '1' && ch <= '8') {
      file += ch - '0';
    } else if (int type = PieceOfLetter(ch, &colour)) {
      if (file > 7) return -1;
      PlacePiece(colour, type, rank * 8 + file);
      ++file;
    } else {
      return -1;
    }
    if (file > 8) return -1;
  }
}

// A number of the FEN counters at `text`: digits followed by a blank or the
// end; -1 when there is none.
long ReadCounter(const char*& text) {
  while (*text == ' ') ++text;
  if (*text < '0' || *text > '9') return -1;
  long value = 0;
  const char* p = text;
  for (; *p >= '0' && *p <= '9'; ++p) value = value < 100000 ? value * 10 + (*p - '0') : value;
  if (*p != '\0' && *p != ' ' && *p != '\n' && *p != '\r' && *p != '\t') return -1;
  text = p;
  return value;
}

// The halfmove clock and move number of a FEN, when they follow the four
// fields; an EPD line without them starts at move 1.
void ReadCounters(const char* rest) {
  GameStartHalfmoves = 0;
  GameStartMoveNumber = 1;
  const long halfmoves = ReadCounter(rest);
  if (halfmoves < 0) return;
  const long number = ReadCounter(rest);
  if (number < 0) return;
  GameStartHalfmoves = static_cast<int>(halfmoves > 1000 ? 1000 : halfmoves);
  GameStartMoveNumber = static_cast<int>(number < 1 ? 1 : number > 100000 ? 100000 : number);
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
  if (*rest != '\0' && *rest != ' ' && *rest != '\n' && *rest != '\r' && *rest != '\t') return FormatError(true);
  ReadCounters(rest);
  if (const char* bm = std::strstr(rest, "bm")) std::sscanf(bm, "bm %63[^;];", EpdBestMove);
  if (const char* id = std::strstr(rest, "id")) std::sscanf(id, "id %31[^;];", EpdId);

  DeriveKeysAndPhase();
  return 0;
}

const char* SetUpEpdLine(const char* line) {
  PositionSnapshot before;
  before.Save();
  char bestMove[sizeof EpdBestMove], id[sizeof EpdId];
  std::memcpy(bestMove, EpdBestMove, sizeof bestMove);
  std::memcpy(id, EpdId, sizeof id);
  const char* problem = ReadEpdLine(line) != 0 ? "not a position in FEN" : PositionProblem();
  if (problem) {
    before.Restore();
    std::memcpy(EpdBestMove, bestMove, sizeof bestMove);
    std::memcpy(EpdId, id, sizeof id);
  }
  return problem;
}

std::string PositionFen() {
  std::string fen;
  for (int rank = 7; rank >= 0; --rank) {
    int run = 0;
    for (int file = 0; file < 8; ++file) {
      const int s = rank * 8 + file;
      if (PieceOn[s] == Empty) {
        ++run;
        continue;
      }
      if (run) fen += static_cast<char>('0' + run);
      run = 0;
      fen += (Board.colourSets[White] & SquareBit[s]) ? PieceLetters[PieceOn[s]] : PieceLettersLower[PieceOn[s]];
    }
    if (run) fen += static_cast<char>('0' + run);
    if (rank > 0) fen += '/';
  }
  fen += Board.sideToMove == White ? " w " : " b ";
  if (Board.castleRights == 0) fen += '-';
  if (Board.castleRights & WhiteKingside) fen += 'K';
  if (Board.castleRights & WhiteQueenside) fen += 'Q';
  if (Board.castleRights & BlackKingside) fen += 'k';
  if (Board.castleRights & BlackQueenside) fen += 'q';
  fen += ' ';
  fen += Board.epSquare >= 0 ? SquareName[Board.epSquare] : "-";
  return fen;
}
