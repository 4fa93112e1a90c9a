// Starting, steering and taking back a game.
#include <cstdio>
#include <cstdlib>

#include "board/engine_state.h"
#include "board/keys.h"
#include "board/setup.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "pgn/game_record.h"
#include "search/iterate.h"

namespace {

// Hands the move to `side` without a move being made. The en-passant square
// goes, and the keys are computed afresh so that they describe the position
// as it now is (side to move and en-passant square are part of them).
void GiveMoveTo(int side) {
  Board.sideToMove = static_cast<std::int16_t>(side);
  Board.epSquare = -1;
  ComputeKeys();
}

// white and black: the engine takes the other colour. When the side to move
// changes the game starts afresh from this position.
void SetSideToMove(int side) {
  ComputerColour = side ^ 1;
  if (Board.sideToMove != side) {
    ResetHistory();
    GiveMoveTo(side);
    GameHistory[0].keyBefore = PositionKey;
    ClearMode(ThinkPending | ForceMode | TimeUp);
  }
  CheckBoard();
}

}  // namespace

// The clocks and the time control survive a new game.
void NewCommand() {
  NewGame();
  ResetHistory();
  if (!IsSet(AnalyzeMode)) ClearMode(ForceMode);
  OpponentRating = 0;
  EngineRating = 0;
  ClearMode(ThinkPending);
}

void WhiteCommand() { SetSideToMove(White); }

void BlackCommand() { SetSideToMove(Black); }

// The history stays as it is and the position is not checked.
void SwitchCommand() {
  GiveMoveTo(Board.sideToMove ^ 1);
  std::printf("%s to move\n", Board.sideToMove == White ? "White" : "Black");
}

void RatingCommand() {
  EngineRating = std::atoi(CmdArg);
  OpponentRating = std::atoi(CmdArg2);
  std::fprintf(LogStream, "my rating = %d, opponent rating = %d\n", EngineRating, OpponentRating);
}
