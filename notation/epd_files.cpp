#include "notation/epd_files.h"

#include <cstring>
#include <string>

#include "board/board.h"
#include "board/setup.h"
#include "board/snapshot.h"
#include "notation/diagram.h"
#include "notation/epd.h"

namespace {

// The piece letter on a square, upper case for White; 0 when it is empty.
char LetterOn(int s) {
  if (PieceOn[s] == Empty) return 0;
  return (Board.colourSets[White] & SquareBit[s]) ? PieceLetters[PieceOn[s]] : PieceLettersLower[PieceOn[s]];
}

}  // namespace

void WriteEpdLine(const char* argument) {
  std::string name(argument, std::strcspn(argument, " \t\r\n\v\f"));
  std::FILE* file = std::fopen(name.c_str(), "a");
  if (!file) return;
  for (int rank = 7; rank >= 0; --rank) {
    int run = 0;
    for (int file_ = 0; file_ < 8; ++file_) {
      char letter = LetterOn(rank * 8 + file_);
      if (!letter) {
        ++run;
        continue;
      }
      if (run) std::fputc('0' + run, file);
      run = 0;
      std::fputc(letter, file);
    }
    if (run) std::fputc('0' + run, file);
    if (rank > 0) std::fputc('/', file);
  }
  std::fputs(Board.sideToMove == White ? " w " : " b ", file);
  if (Board.castleRights == 0) std::fputc('-', file);
  if (Board.castleRights & WhiteKingside) std::fputc('K', file);
  if (Board.castleRights & WhiteQueenside) std::fputc('Q', file);
  if (Board.castleRights & BlackKingside) std::fputc('k', file);
  if (Board.castleRights & BlackQueenside) std::fputc('q', file);
  std::fprintf(file, " %s", Board.epSquare >= 0 ? SquareName[Board.epSquare] : "-");
  std::fputs(" bm 1; id 1;\n", file);
  std::fclose(file);
}

int ReadEpdPosition(const char* path, int request) {
  if (!EpdFile) {
    EpdFile = std::fopen(path, "r");
    if (!EpdFile) {
      std::printf("Error opening file %s\n", path);
      return 0;
    }
  }
  if (request == EpdClose) {
    std::fclose(EpdFile);
    EpdFile = nullptr;
    return 0;
  }
  // Lines that fail to parse overwrite the board as they are read; if none
  // parses before the end, the position the game was in comes back.
  PositionSnapshot before;
  before.Save();
  char line[127];
  for (;;) {
    bool gotLine = std::fgets(line, sizeof line, EpdFile) != nullptr;
    if (!gotLine || std::feof(EpdFile)) break;  // a last line without newline is not used
    if (ReadEpdLine(line) != 0) continue;
    if (request == EpdAnnounce) std::printf("\n%s : Best move = %s\n", EpdId, EpdBestMove);
    return 1;
  }
  std::fclose(EpdFile);
  EpdFile = nullptr;
  before.Restore();
  return 0;
}

void LoadEpdPosition(const char* argument) {
  char name[32] = "";
  int n = 1;
  std::sscanf(argument, "%31s %d ", name, &n);
  PositionSnapshot before;
  before.Save();
  if (std::strcmp(name, "next") != 0) {
    // Closes whatever file is open; with none open this opens the named one
    // (reporting an error) and closes it again, so reading starts afresh.
    ReadEpdPosition(name, EpdClose);
    // n - 1 positions are skipped; a count below 1 skips to the end.
    for (int skipped = 0; n < 1 || skipped < n - 1; ++skipped) {
      if (ReadEpdPosition(name, EpdSkip) == 0) {
        std::printf("File position exceeded\n");
        before.Restore();  // the skipped positions are not the game's
        return;
      }
    }
  }
  // When the skipping ran up to the last position of the file, that one is
  // shown without its best-move line. When nothing at all was read (a
  // missing file, or "next" at the end), the game goes on as it was.
  if (ReadEpdPosition(name, EpdAnnounce) == 0 && (n <= 1 || std::strcmp(name, "next") == 0)) return;
  DrawBoard();
  ResetHistory();
}
