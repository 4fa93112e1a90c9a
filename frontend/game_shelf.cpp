/*
 * Keeps one game in the file-local Shelf, and a second shelving overwrites the first. ShelveGame
 * fills it, and MarkShelvedPosition must follow once the side to move has changed, to add the key
 * a return is checked against. RestoreShelvedGame copies everything back only when all its tests
 * pass, then empties the shelf; a refusal changes nothing.
 */
#include "frontend/game_shelf.h"

#include <algorithm>
#include <vector>

#include "board/board.h"
#include "board/engine_state.h"
#include "board/setup.h"
#include "board/snapshot.h"
#include "search/iterate.h"
#include "search/time_control.h"

namespace {

struct ShelvedGame {
  bool valid = false;
  Key64 keyAfterChange = 0;  // the position right after the side to move changed
  PositionSnapshot position{};
  PositionSnapshot gameStart{};  // where the shelved record begins
  int captureCount[2] = {};
  int historyTop = -1, lastIrreversible = 0;
  int outOfBookCount = 0;
  int movesBeforeHistory[2] = {};
  std::vector<HistoryEntry> history;  // entries 0 .. max(historyTop, 0)
};

ShelvedGame Shelf;

}  // namespace

void ShelveGame() {
  Shelf.valid = true;
  Shelf.position.Save();
  Shelf.gameStart = GameStart;
  Shelf.captureCount[0] = CaptureCount[0];
  Shelf.captureCount[1] = CaptureCount[1];
  Shelf.historyTop = HistoryTop;
  Shelf.lastIrreversible = LastIrreversible;
  Shelf.outOfBookCount = OutOfBookCount;
  Shelf.movesBeforeHistory[0] = MovesBeforeHistory[0];
  Shelf.movesBeforeHistory[1] = MovesBeforeHistory[1];
  // Entry 0 is copied even when HistoryTop is -1; a HistoryTop of 4 copies the five entries 0 to
  // 4.
  Shelf.history.assign(GameHistory, GameHistory + std::max(HistoryTop, 0) + 1);
  // Wipes the key of an earlier shelving until MarkShelvedPosition sets the new one.
  Shelf.keyAfterChange = 0;
}

void MarkShelvedPosition() { Shelf.keyAfterChange = PositionKey; }

bool RestoreShelvedGame(int side) {
  const Position& shelved = Shelf.position.words.board;
  // A HistoryTop other than -1 means that moves have been recorded since the change.
  if (!Shelf.valid || HistoryTop != -1 || shelved.sideToMove != side) return false;
  if (PositionKey != Shelf.keyAfterChange) return false;
  // Different positions can share a key, so the piece sets are compared as well.
  for (int c = 0; c < 2; ++c)
    for (int p = 0; p < 7; ++p)
      if (Board.pieceSets[c][p] != shelved.pieceSets[c][p]) return false;
  Shelf.position.Restore();
  GameStart = Shelf.gameStart;
  CaptureCount[0] = Shelf.captureCount[0];
  CaptureCount[1] = Shelf.captureCount[1];
  HistoryTop = Shelf.historyTop;
  LastIrreversible = Shelf.lastIrreversible;
  OutOfBookCount = Shelf.outOfBookCount;
  MovesBeforeHistory[0] = Shelf.movesBeforeHistory[0];
  MovesBeforeHistory[1] = Shelf.movesBeforeHistory[1];
  std::copy(Shelf.history.begin(), Shelf.history.end(), GameHistory);
  // Has to come after the copy, because it clears the shelved history.
  DropShelvedGame();
  return true;
}

void DropShelvedGame() {
  Shelf.valid = false;
  Shelf.history.clear();
}
