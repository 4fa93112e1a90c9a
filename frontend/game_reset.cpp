#include "board/game_extras.h"
#include "frontend/input.h"
#include "pgn/game_record.h"
#include "search/transposition.h"

void ResetGameExtras() {
  PromptSide = White;
  PromptMoveBase = -1;
  InstallInterruptHandler();
  ClearGameRecord();
}

void ResetHistoryExtras() {
  PromptMoveBase = -1;
  ClearTransTables();
  ClearPawnTables();
}
