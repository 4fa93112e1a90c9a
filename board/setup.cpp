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

void MarkGameStart() { GameStart.Save(); }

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
  GameStartMoveNumber = 1;
  GameStartHalfmoves = 0;
  MarkGameStart();
  ResetGameExtras();
}

void ResetHistory() {
  ClearMode(GameOver);
  PositionRefused = false;
  CheckBoard();
  MarkGameStart();
  LastIrreversible = 0;
  HistoryTop = -1;
  GameHistory[0].keyBefore = PositionKey;
  CaptureCount[White] = CaptureCount[Black] = 0;
  ResetHistoryExtras();
}

const char* PositionProblem() {
  const Position& b = Board;
  static constexpr const char* Kings[2][2] = {{"no white king", "two white kings"},
                                              {"no black king", "two black kings"}};
  for (int c = White; c <= Black; ++c)
    if (const int kings = CountSquares(b.pieceSets[c][King]); kings != 1) return Kings[c][kings > 1];
  // No game reaches a pawn on its first or last rank, or more than sixteen
  // men of one colour; the evaluation's pawn tables and the move lists are
  // sized for positions that a game can reach.
  if ((b.pieceSets[White][Pawn] | b.pieceSets[Black][Pawn]) & (RankMask[0] | RankMask[7]))
    return "a pawn on the first or last rank";
  if (CountSquares(b.colourSets[White]) > 16) return "more than 16 white men";
  if (CountSquares(b.colourSets[Black]) > 16) return "more than 16 black men";
  const int mover = b.sideToMove, other = mover ^ 1;
  if (IsAttacked(b.kingSquare[other], mover)) return "the side not to move is in check";
  if (b.epSquare >= 0) {
    // The pawn that stepped twice stands in front of the square it passed,
    // which is empty, and so is the square it came from.
    const int forward = other == White ? 8 : -8;
    const int passedRank = other == White ? 2 : 5;
    const int pawnSquare = b.epSquare + forward, fromSquare = b.epSquare - forward;
    if (RankOf(b.epSquare) != passedRank || !(b.pieceSets[other][Pawn] & SquareBit[pawnSquare]) ||
        (b.occupied & (SquareBit[b.epSquare] | SquareBit[fromSquare])))
      return "no pawn has just passed the en-passant square";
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
      return "a castling right without its king and rook at home";
  return nullptr;
}

bool PositionIsValid() { return PositionProblem() == nullptr; }

// Under the protocol the front end shows the user the text of a
// tellusererror line in a dialog.
void ReportBadPosition(const char* problem) {
  if (IsSet(EngineMode)) std::printf("tellusererror Illegal position\n");
  else if (problem) std::printf("Board is wrong! (%s)\n", problem);
  else std::printf("Board is wrong!\n");
  std::fflush(stdout);
}

void RefusePosition(const char* problem) {
  ReportBadPosition(problem);
  if (IsSet(EngineMode)) PositionRefused = true;
}

bool CheckBoard() {
  const char* problem = PositionProblem();
  if (!problem) return true;
  SetMode(GameOver);
  ReportBadPosition(nullptr);
  return false;
}
