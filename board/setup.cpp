#include "board/setup.h"

#include <cstdio>
#include <cstring>

#include "board/attacks.h"
#include "board/engine_state.h"
#include "board/game_extras.h"
#include "board/keys.h"
#include "board/tables.h"

namespace {

// The rotated occupancy views from PieceOn: each occupied square at its
// index in every view.
void RebuildOccupancyViews() {
  Board.occFiles = Board.occDiagonals = Board.occAntiDiagonals = 0;
  for (int s = 0; s < 64; ++s)
    if (PieceOn[s] != Empty) {
      Board.occFiles |= FileViewBit[s];
      Board.occDiagonals |= DiagViewBit[s];
      Board.occAntiDiagonals |= AntiViewBit[s];
    }
}

void PlaceStartingPieces() {
  for (int s = 0; s < 8; ++s) {
    Board.pieceSets[White][StartLayout[s]] |= SquareBit[s];
    Board.pieceSets[White][Pawn] |= SquareBit[8 + s];
    Board.pieceSets[Black][Pawn] |= SquareBit[48 + s];
    Board.pieceSets[Black][StartLayout[56 + s]] |= SquareBit[56 + s];
  }
}

}  // namespace

int PhaseOfMaterial() { return 8 - (Board.materialTotal[White] + Board.materialTotal[Black]) / 1150; }

void NewGame() {
  std::memset(&Board, 0, sizeof Board);
  PlaceStartingPieces();
  SetBoardMasks();
  Board.castleRights = WhiteKingside | WhiteQueenside | BlackKingside | BlackQueenside;
  Board.sideToMove = White;
  Board.epSquare = -1;
  Board.kingSquare[White] = 4;
  Board.kingSquare[Black] = 60;
  HistoryTop = -1;
  LastIrreversible = 0;
  ComputeKeys();
  for (int c = White; c <= Black; ++c) {
    Board.materialPieces[c] = 3600;
    Board.materialTotal[c] = 4400;
  }
  GameHistory[0].keyBefore = PositionKey;
  RefreshOccupancy();
  RebuildPieceOn();
  GuessTimesMoved();
  RebuildOccupancyViews();
  PlyList[0] = PlyList[1] = MoveStore;
  SetMode(HashOn | NullMoveOn);
  Board.hasCastled[White] = Board.hasCastled[Black] = 0;
  Phase = PhaseOfMaterial();
  ResetGameExtras();
}

void ResetHistory() {
  ClearMode(GameOver);
  CheckBoard();
  LastIrreversible = 0;
  HistoryTop = -1;
  GameHistory[0].keyBefore = PositionKey;
  CaptureCount[White] = CaptureCount[Black] = 0;
  ResetHistoryExtras();
}

bool PositionIsValid() {
  const Position& b = Board;
  if (CountSquares(b.pieceSets[White][King]) != 1 || CountSquares(b.pieceSets[Black][King]) != 1) return false;
  // No game reaches a pawn on its first or last rank, or more than sixteen
  // men of one colour; the evaluation's pawn tables and the move lists are
  // sized for positions that a game can reach.
  if ((b.pieceSets[White][Pawn] | b.pieceSets[Black][Pawn]) & (RankMask[0] | RankMask[7])) return false;
  if (CountSquares(b.colourSets[White]) > 16 || CountSquares(b.colourSets[Black]) > 16) return false;
  const int mover = b.sideToMove, other = mover ^ 1;
  if (IsAttacked(b.kingSquare[other], mover)) return false;
  if (b.epSquare >= 0) {
    const int pawnSquare = mover == White ? b.epSquare - 8 : b.epSquare + 8;
    if (pawnSquare < 0 || pawnSquare > 63 || !(b.pieceSets[other][Pawn] & SquareBit[pawnSquare])) return false;
  }
  struct RightNeeds {
    int right, colour, king, rook;
  };
  static constexpr RightNeeds Needs[4] = {{WhiteKingside, White, 4, 7},
                                          {WhiteQueenside, White, 4, 0},
                                          {BlackKingside, Black, 60, 63},
                                          {BlackQueenside, Black, 60, 56}};
  for (const RightNeeds& n : Needs)
    if ((b.castleRights & n.right) &&
        (!(b.pieceSets[n.colour][King] & SquareBit[n.king]) || !(b.pieceSets[n.colour][Rook] & SquareBit[n.rook])))
      return false;
  return true;
}

bool CheckBoard() {
  if (PositionIsValid()) return true;
  SetMode(GameOver);
  if (IsSet(EngineMode)) std::printf("telluser Board is wrong!\n");
  else std::printf("Board is wrong!\n");
  std::fflush(stdout);
  return false;
}
