// Starting, steering and taking back a game.
#include <cstdio>
#include <cstdlib>

#include "board/attacks.h"
#include "board/engine_state.h"
#include "board/keys.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/setup.h"
#include "book/book.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "frontend/game_shelf.h"
#include "frontend/settings.h"
#include "notation/diagram.h"
#include "notation/san.h"
#include "pgn/game_record.h"
#include "pgn/pgn_files.h"
#include "search/iterate.h"
#include "search/time_control.h"

namespace {

// Hands the move to `side` without a move being made. The en-passant square
// goes, and the keys are computed afresh so that they describe the position
// as it now is (side to move and en-passant square are part of them).
void GiveMoveTo(int side) {
  Board.sideToMove = static_cast<std::int16_t>(side);
  Board.epSquare = -1;
  ComputeKeys();
}

// The moves each colour made in the game record, from the side that was to
// move at its start.
void CountRecordedMoves(int counts[2]) {
  const int plies = HistoryTop + 1;
  const int first = (Board.sideToMove + plies) & 1;
  counts[first] = (plies + 1) / 2;
  counts[first ^ 1] = plies / 2;
}

// Whether the move can pass to the other side: not while the side to move
// is in check, since its king would then be captured.
bool MoveCanPass() {
  if (!IsAttacked(Board.kingSquare[Board.sideToMove], Board.sideToMove ^ 1)) return true;
  std::printf("Board is wrong! (the side not to move would be in check)\n");
  std::fflush(stdout);
  return false;
}

// white and black: the engine takes the other colour. When the side to move
// changes the game starts afresh from this position, unless the change only
// hands the move back after an earlier one (old front ends switch colours so):
// then the game record comes back as it was.
void SetSideToMove(int side) {
  if (Board.sideToMove != side && !MoveCanPass()) return;
  ComputerColour = side ^ 1;
  if (Board.sideToMove != side) {
    // The position a front end believes in after a refused one is still
    // not this one, whichever colour moves.
    const bool refused = PositionRefused;
    if (!RestoreShelvedGame(side)) {
      int counts[2];
      CountRecordedMoves(counts);
      ShelveGame();
      ResetHistory();
      GiveMoveTo(side);
      GameHistory[0].keyBefore = PositionKey;
      MarkGameStart();
      MovesBeforeHistory[White] += counts[White];
      MovesBeforeHistory[Black] += counts[Black];
      MarkShelvedPosition();
    }
    PositionRefused = refused;
    ClearMode(ThinkPending | ForceMode | TimeUp);
  }
  CheckBoard();
}

// Takes back the last move of the game; returns the colour that had made it.
int TakeBackLastMove() {
  RetractMove(Board.sideToMove, &GameHistory[HistoryTop].move);
  return Board.sideToMove;
}

void ReportNothingToUndo() { std::printf("No moves to undo! \n"); }

// Whether the last move of the history can be taken back: it must be a move
// of the side that taking it back gives the move to. After switch passed the
// move without a move being made, the last move belongs to the side to move,
// and retracting it would build a position no game had.
bool CanTakeBack() {
  const int mover = Board.sideToMove ^ 1;
  const HistoryEntry& last = GameHistory[HistoryTop];
  if (!(last.move & NullMoveMark) && (Board.colourSets[mover] & SquareBit[MoveTo(last.move)])) return true;
  std::printf("Cannot take back %s: it was not %s's move\n", last.san, mover == White ? "White" : "Black");
  std::fflush(stdout);
  return false;
}

}  // namespace

// The time control survives a new game; its clocks start full again.
void NewCommand() {
  DropShelvedGame();
  NewGame();
  ResetHistory();
  if (!IsSet(AnalyzeMode)) ClearMode(ForceMode);
  OpponentRating = 0;
  EngineRating = 0;
  ClearMode(ThinkPending);
  PonderWaitsForMove = IsSet(EngineMode);
  // The game begins with full clocks under the time control in force (empty
  // ones under an increment-only control, which earn their time move by move).
  if (IsSet(ClockControl)) {
    TimeLimit[White] = TimeLimit[Black] = TcMinutes * 60;
    MoveLimit[White] = MoveLimit[Black] = TCMove;
  }
}

void WhiteCommand() { SetSideToMove(White); }

void BlackCommand() { SetSideToMove(Black); }

// The history stays as it is; undo and remove then refuse to take back the
// move before the switch (CanTakeBack).
void SwitchCommand() {
  if (!MoveCanPass()) return;
  GiveMoveTo(Board.sideToMove ^ 1);
  std::printf("%s to move\n", Board.sideToMove == White ? "White" : "Black");
}

void RatingCommand() {
  EngineRating = std::atoi(CmdArg);
  OpponentRating = std::atoi(CmdArg2);
  // The note is for the game log; a front end reading standard output
  // has no use for it.
  if (LogIsSeparate() || !IsSet(EngineMode))
    std::fprintf(LogStream, "my rating = %d, opponent rating = %d\n", EngineRating, OpponentRating);
  BookBreadth = 2;  // against a rated opponent, keep to the two best book moves
}

// The time the engine spent on the move goes back on the mover's clock,
// with the move, whatever the time control.
// A finished game taken back is no longer finished.
void UndoCommand() {
  if (HistoryTop < 0) return ReportNothingToUndo();
  if (!CanTakeBack()) return;
  ClearMode(GameOver);
  float seconds = GameHistory[HistoryTop].thinkSeconds;
  int mover = TakeBackLastMove();
  TimeLimit[mover] += seconds;
  MoveLimit[mover] += 1;
  if (!IsSet(EngineMode)) DrawBoard();
}

// Takes back one move of each side. The clocks are not changed.
void RemoveCommand() {
  if (HistoryTop < 0) return ReportNothingToUndo();
  if (!CanTakeBack()) return;
  ClearMode(GameOver | TimeUp);
  TakeBackLastMove();
  if (HistoryTop >= 0 && CanTakeBack()) {
    TakeBackLastMove();
    if (!IsSet(EngineMode)) DrawBoard();
  }
  SavePgn("game.log", "");
}

// Suggests the move the last search expected the opponent to play here: the
// reply in the engine's line, or what pondering found best. Anything else
// (a stale list, a position the search never saw) is no hint.
void HintCommand() {
  if (IsSet(GameOver)) {
    if (!IsSet(EngineMode)) std::printf("The game is over.\n");
    std::fflush(stdout);
    return;
  }
  const Move hint = ExpectedReply;
  if (hint != 0 && ExpectedReplyKey == PositionKey && IsLegalMove(hint)) {
    PlyList[2] = PlyList[1];
    GenerateMoves(1);
    std::printf("Hint: %s\n", MoveToSan(hint, 1));
  } else {
    std::printf("No hint available at this time\n");
  }
  std::fflush(stdout);
}
