// A copy of everything a move changes, for tests that must find the
// position exactly as it was after moves were made and taken back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "board/board.h"

// Everything a move changes and its retraction must restore.
struct Snapshot {
  Position board;
  int pieceOn[64], timesMoved[64];
  Key64 key, pawnKey;
  int lastIrreversible, historyTop, captures[2];

  static Snapshot Take() {
    Snapshot s;
    std::memcpy(&s.board, &Board, sizeof Board);
    std::memcpy(s.pieceOn, PieceOn, sizeof PieceOn);
    std::memcpy(s.timesMoved, TimesMoved, sizeof TimesMoved);
    s.key = PositionKey;
    s.pawnKey = PawnKey;
    s.lastIrreversible = LastIrreversible;
    s.historyTop = HistoryTop;
    s.captures[0] = CaptureCount[0];
    s.captures[1] = CaptureCount[1];
    return s;
  }
};

// Field by field, so that a failure names what differs.
inline void ExpectSame(const Snapshot& a, const Snapshot& b, const char* move) {
  const Position &p = a.board, &q = b.board;
  for (int c = 0; c < 2; ++c) {
    for (int t = 0; t < 7; ++t) ASSERT_EQ(p.pieceSets[c][t], q.pieceSets[c][t]) << move << " pieces " << c << t;
    ASSERT_EQ(p.colourSets[c], q.colourSets[c]) << move;
    ASSERT_EQ(p.materialTotal[c], q.materialTotal[c]) << move;
    ASSERT_EQ(p.materialPieces[c], q.materialPieces[c]) << move;
    ASSERT_EQ(p.hasCastled[c], q.hasCastled[c]) << move;
    ASSERT_EQ(p.kingSquare[c], q.kingSquare[c]) << move;
    ASSERT_EQ(a.captures[c], b.captures[c]) << move;
  }
  ASSERT_EQ(p.occupied, q.occupied) << move;
  ASSERT_EQ(p.occFiles, q.occFiles) << move;
  ASSERT_EQ(p.occDiagonals, q.occDiagonals) << move;
  ASSERT_EQ(p.occAntiDiagonals, q.occAntiDiagonals) << move;
  ASSERT_EQ(p.epSquare, q.epSquare) << move;
  ASSERT_EQ(p.castleRights, q.castleRights) << move;
  ASSERT_EQ(p.sideToMove, q.sideToMove) << move;
  ASSERT_EQ(0, std::memcmp(a.pieceOn, b.pieceOn, sizeof a.pieceOn)) << move;
  ASSERT_EQ(0, std::memcmp(a.timesMoved, b.timesMoved, sizeof a.timesMoved)) << move;
  ASSERT_EQ(a.key, b.key) << move;
  ASSERT_EQ(a.pawnKey, b.pawnKey) << move;
  ASSERT_EQ(a.lastIrreversible, b.lastIrreversible) << move;
  ASSERT_EQ(a.historyTop, b.historyTop) << move;
}
