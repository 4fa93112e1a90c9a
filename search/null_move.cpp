// Passing and repetitions: the history entries of a pass keep what it
// changes (the key, the en-passant square) like any move's.
#include "board/keys.h"
#include "search/alphabeta.h"

void PlayNullMove(int colour) {
  HistoryEntry& e = GameHistory[++HistoryTop];
  e.keyBefore = PositionKey;
  e.pawnKeyBefore = PawnKey;
  e.epBefore = Board.epSquare;
  e.castleBefore = Board.castleRights;
  e.move = NullMoveMark;
  e.comment = nullptr;
  if (Board.epSquare >= 0) {
    PositionKey ^= EpKeys[Board.epSquare];
    Board.epSquare = -1;
  }
  PositionKey ^= BlackToMoveKey;
  Board.sideToMove = static_cast<std::int16_t>(colour ^ 1);
}

void RetractNullMove(int colour) {
  const HistoryEntry& e = GameHistory[HistoryTop--];
  Board.sideToMove = static_cast<std::int16_t>(colour ^ 1);
  PositionKey = e.keyBefore;
  Board.epSquare = e.epBefore;
  Board.castleRights = e.castleBefore;
}

// Only positions with the same side to move can repeat, so every second
// entry is compared; none before the last irreversible move can.
int RepetitionCount() {
  int count = 0;
  for (int i = HistoryTop - 3; i >= LastIrreversible; i -= 2)
    if (GameHistory[i].keyBefore == PositionKey) ++count;
  return count;
}
