// A copy of the game in progress, for commands that use the board for work
// of their own or try to replace the game and may fail: everything a new
// game resets, so that putting the copy back leaves the game, its record,
// the clocks and the engine's part in it exactly as they were.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/kept_values.h"
#include "board/snapshot.h"

class GameBackup {
 public:
  // Takes the copy. The comment texts move into the copy (the history's
  // comment pointers point into them), so the game has none until Restore.
  void Save();
  // Puts the game back as it was at Save.
  void Restore();

 private:
  // The board and the history (with the entry the next move will fill,
  // whose key the repetition test reads).
  PositionSnapshot position_{};
  std::vector<HistoryEntry> history_;
  // The texts the history's comments point into.
  std::vector<std::unique_ptr<std::string>> comments_;
  // The mode bits a game sets (force, over, the search's switches).
  std::uint32_t modeBits_ = 0;
  // Every other value a new game resets.
  KeptValues values_;
};
