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

struct PositionSnapshot {
  Position board;
  int pieceOn[64];
  int timesMoved[64];
  Key64 positionKey;
  Key64 pawnKey;
  int phase;
  int startMoveNumber;
  int startHalfmoves;

  void Save() {
    board = Board;
    std::memcpy(pieceOn, PieceOn, sizeof pieceOn);
    std::memcpy(timesMoved, TimesMoved, sizeof timesMoved);
    positionKey = PositionKey;
    pawnKey = PawnKey;
    phase = Phase;
    startMoveNumber = GameStartMoveNumber;
    startHalfmoves = GameStartHalfmoves;
  }

  void Restore() const {
    Board = board;
    std::memcpy(PieceOn, pieceOn, sizeof pieceOn);
    std::memcpy(TimesMoved, timesMoved, sizeof timesMoved);
    PositionKey = positionKey;
    PawnKey = pawnKey;
    Phase = phase;
    GameStartMoveNumber = startMoveNumber;
    GameStartHalfmoves = startHalfmoves;
  }
};
