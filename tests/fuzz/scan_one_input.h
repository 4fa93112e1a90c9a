// One run of everything that reads PGN text, over arbitrary bytes: the
// scanner loading games, the writer saving each back and the scanner reading
// the saved games again, which must give the same games; and the scanner
// feeding a small book table until it is full. Shared by the libFuzzer target
// and the unit test that mutates inputs with a fixed seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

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

// A game as the board saw it: the position before every move, and the one
// after the last.
inline std::vector<Key64> GameKeys() {
  std::vector<Key64> keys;
  for (int i = 0; i <= HistoryTop; ++i) keys.push_back(GameHistory[i].keyBefore);
  keys.push_back(PositionKey);
  return keys;
}

// Where the games of one input are saved, a file of this process: in memory
// where the system has a memory file system, since every save is synced.
inline std::string SavedGamesFile() {
  static const std::string name = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                  "/tarvok-pgn-fuzz-" + std::to_string(getpid()) + ".pgn";
  return name;
}

// Whether the saved games read back as the games that were saved, each to
// its result; says what differs on standard error.
inline bool ReadsBackTheSame(const std::vector<std::vector<Key64>>& games) {
  std::FILE* stream = std::fopen(SavedGamesFile().c_str(), "r");
  if (!stream) return games.empty();
  ScanSetInput(stream);
  ScanMode = ScanLoad;
  bool same = true;
  for (std::size_t game = 0; game < games.size() && same; ++game) {
    NewGame();
    ResetHistory();
    const int result = ScanGame();
    if (result != 0 || GameKeys() != games[game]) {
      std::fprintf(stderr, "saved game %zu reads back %s (scan result %d, %d moves)\n", game + 1,
                   result != 0 ? "unfinished" : "as another game", result, HistoryTop + 1);
      same = false;
    }
  }
  ScanSetInput(nullptr);
  std::fclose(stream);
  return same;
}

// Returns false when a result broke what callers rely on.
inline bool ScanGames(const std::uint8_t* data, std::size_t size, int mode) {
  std::FILE* stream = size > 0 ? fmemopen(const_cast<std::uint8_t*>(data), size, "r") : std::fopen("/dev/null", "r");
  if (!stream) return true;
  ScanSetInput(stream);
  if (mode == ScanBook) ScanIntoBook();
  else ScanMode = mode;
  bool sound = true;
  std::vector<std::vector<Key64>> saved;
  std::remove(SavedGamesFile().c_str());
  for (int game = 0; game < GamesPerInput; ++game) {
    NewGame();
    ResetHistory();
    const int result = ScanGame();
    if (result < 0 || result > 2 || HistoryTop >= MaxGamePlies) sound = false;
    // A game the scanner stopped in can stand in a position it refused.
    if (mode == ScanLoad && !ScanRefusedPosition() && (result != 2 || HistoryTop >= 0)) {
      SavePgn(SavedGamesFile().c_str(), "*");
      saved.push_back(GameKeys());
    }
    if (result != 0) break;
  }
  ScanSetInput(nullptr);
  std::fclose(stream);
  if (mode == ScanLoad && sound) sound = ReadsBackTheSame(saved);
  std::remove(SavedGamesFile().c_str());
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
