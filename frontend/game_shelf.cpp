#include "frontend/game_shelf.h"

#include <algorithm>
#include <vector>

#include "board/board.h"
#include "board/engine_state.h"
#include "search/iterate.h"
#include "search/time_control.h"

namespace {

struct ShelvedGame {
  bool valid = false;
  Key64 keyAfterChange = 0;  // the position right after the side to move changed
  Position board{};
  int pieceOn[64] = {};
  int timesMoved[64] = {};
  Key64 positionKey = 0, pawnKey = 0;
  int captureCount[2] = {};
  int historyTop = -1, lastIrreversible = 0;
  int phase = 0;
  int outOfBookCount = 0;
  int movesBeforeHistory[2] = {};
  std::vector<HistoryEntry> history;  // entries 0 .. max(historyTop, 0)
};

ShelvedGame Shelf;

}  // namespace

void ShelveGame() {
  Shelf.valid = true;
  Shelf.board = Board;
  std::copy(PieceOn, PieceOn + 64, Shelf.pieceOn);
  std::copy(TimesMoved, TimesMoved + 64, Shelf.timesMoved);
  Shelf.positionKey = PositionKey;
  Shelf.pawnKey = PawnKey;
  Shelf.captureCount[0] = CaptureCount[0];
  Shelf.captureCount[1] = CaptureCount[1];
  Shelf.historyTop = HistoryTop;
  Shelf.lastIrreversible = LastIrreversible;
  Shelf.phase = Phase;
  Shelf.outOfBookCount = OutOfBookCount;
  Shelf.movesBeforeHistory[0] = MovesBeforeHistory[0];
  Shelf.movesBeforeHistory[1] = MovesBeforeHistory[1];
  Shelf.history.assign(GameHistory, GameHistory + std::max(HistoryTop, 0) + 1);
  Shelf.keyAfterChange = 0;
}

void MarkShelvedPosition() { Shelf.keyAfterChange = PositionKey; }

bool RestoreShelvedGame(int side) {
  if (!Shelf.valid || HistoryTop != -1 || Shelf.board.sideToMove != side) return false;
  if (PositionKey != Shelf.keyAfterChange) return false;
  for (int c = 0; c < 2; ++c)
    for (int p = 0; p < 7; ++p)
      if (Board.pieceSets[c][p] != Shelf.board.pieceSets[c][p]) return false;
  Board = Shelf.board;
  std::copy(Shelf.pieceOn, Shelf.pieceOn + 64, PieceOn);
  std::copy(Shelf.timesMoved, Shelf.timesMoved + 64, TimesMoved);
  PositionKey = Shelf.positionKey;
  PawnKey = Shelf.pawnKey;
  CaptureCount[0] = Shelf.captureCount[0];
  CaptureCount[1] = Shelf.captureCount[1];
  HistoryTop = Shelf.historyTop;
  LastIrreversible = Shelf.lastIrreversible;
  Phase = Shelf.phase;
  OutOfBookCount = Shelf.outOfBookCount;
  MovesBeforeHistory[0] = Shelf.movesBeforeHistory[0];
  MovesBeforeHistory[1] = Shelf.movesBeforeHistory[1];
  std::copy(Shelf.history.begin(), Shelf.history.end(), GameHistory);
  DropShelvedGame();
  return true;
}

void DropShelvedGame() {
  Shelf.valid = false;
  Shelf.history.clear();
}
