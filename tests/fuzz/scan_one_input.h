// One run of everything that reads PGN text, over arbitrary bytes: the
// scanner loading games (and the writer saving each back), and the scanner
// feeding a small book table until it is full. Shared by the libFuzzer target
// and the unit test that mutates inputs with a fixed seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "board/board.h"
#include "board/makemove.h"
#include "board/setup.h"
#include "book/book.h"
#include "book/book_builder.h"
#include "pgn/pgn_files.h"
#include "pgn/scanner.h"

namespace fuzz {

// Games read from one input, at most: enough for every kind of boundary.
inline constexpr int GamesPerInput = 64;

// A book table of 256 slots fills after about 243 positions, so inputs reach
// the full-table path too.
inline constexpr int FuzzBookBits = 8;

// Returns false when a result broke what callers rely on.
inline bool ScanGames(const std::uint8_t* data, std::size_t size, int mode) {
  std::FILE* stream = size > 0 ? fmemopen(const_cast<std::uint8_t*>(data), size, "r") : std::fopen("/dev/null", "r");
  if (!stream) return true;
  ScanSetInput(stream);
  if (mode == ScanBook) ScanIntoBook();
  else ScanMode = mode;
  bool sound = true;
  for (int game = 0; game < GamesPerInput; ++game) {
    NewGame();
    ResetHistory();
    const int result = ScanGame();
    if (result < 0 || result > 2 || HistoryTop >= MaxGamePlies) sound = false;
    if (mode == ScanLoad) SavePgn("/dev/null", "*");
    if (result != 0) break;
  }
  ScanSetInput(nullptr);
  std::fclose(stream);
  return sound;
}

inline bool ScanOneInput(const std::uint8_t* data, std::size_t size) {
  bool sound = ScanGames(data, size, ScanLoad);
  BookTableBits = FuzzBookBits;
  if (std::FILE* empty = std::fopen("/dev/null", "r")) {
    ReadBookTable(empty);
    std::fclose(empty);
    sound = ScanGames(data, size, ScanBook) && sound;
  }
  UnloadBook();
  NewGame();
  ResetHistory();
  return sound;
}

}  // namespace fuzz
