// A copy of everything that describes the current position, for commands
// that try to set up a position and must leave the old one in place when
// they fail. The history is not copied: restoring a snapshot is only valid
// while the history still belongs to the saved position.
#pragma once

#include <cstring>

#include "board/board.h"

// The FEN counters of the position the game history starts from: its first
// move is move number GameStartMoveNumber, and GameStartHalfmoves plies had
// passed without a capture or pawn move. A snapshot keeps them with the
// position, since a FEN sets both.
inline int GameStartMoveNumber = 1;
inline int GameStartHalfmoves = 0;

// The words that make up the position on the board (board/board.h): what a
// snapshot keeps, and what a helper thread of the search copies from the
// main thread's board at the start of a search.
struct BoardWords {
  Position board;
  int pieceOn[64];
  int timesMoved[64];
  Key64 positionKey;
  Key64 pawnKey;
  int phase;

  void Save() {
    board = Board;
    std::memcpy(pieceOn, PieceOn, sizeof pieceOn);
    std::memcpy(timesMoved, TimesMoved, sizeof timesMoved);
    positionKey = PositionKey;
    pawnKey = PawnKey;
    phase = Phase;
  }

  void Restore() const {
    Board = board;
    std::memcpy(PieceOn, pieceOn, sizeof pieceOn);
    std::memcpy(TimesMoved, timesMoved, sizeof timesMoved);
    PositionKey = positionKey;
    PawnKey = pawnKey;
    Phase = phase;
  }
};

struct PositionSnapshot {
  BoardWords words;
  int startMoveNumber;
  int startHalfmoves;

  void Save() {
    words.Save();
    startMoveNumber = GameStartMoveNumber;
    startHalfmoves = GameStartHalfmoves;
  }

  void Restore() const {
    words.Restore();
    GameStartMoveNumber = startMoveNumber;
    GameStartHalfmoves = startHalfmoves;
  }
};
