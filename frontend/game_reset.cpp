/*
 * Sets the front end's state back to its starting values; the narrower second function leaves
 * colours, time limits and prompt side alone but clears the search and pawn tables.
 */
#include "board/game_extras.h"
#include "frontend/input.h"
#include "pgn/game_record.h"
#include "search/iterate.h"
#include "search/time_control.h"
#include "search/transposition.h"

void ResetGameExtras() {
  PromptSide = White;
  // The reader prompts with (PromptMoveBase + 1) / 2 + 1, so -1 shows move 1.
  PromptMoveBase = -1;
  InstallInterruptHandler();
  ComputerColour = Black;
  MoveBudget = 5.0f;
  FixedMoveSeconds = 0;
  DepthLimit = 0;
  DepthUnderClock = false;
  ClockReported = false;
  OutOfBookCount = 0;
  EngineSide = -1;
  ClearGameRecord();
}

void ResetHistoryExtras() {
  PromptMoveBase = -1;
  MovesBeforeHistory[White] = MovesBeforeHistory[Black] = 0;
  OutOfBookCount = 0;
  EngineSide = -1;
  ClearTransTables();
  ClearPawnTables();
}
