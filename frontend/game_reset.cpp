#include "board/game_extras.h"
#include "frontend/input.h"
#include "search/transposition.h"

void ResetGameExtras() {
  PromptSide = White;
  PromptMoveBase = -1;
  InstallInterruptHandler();
}

void ResetHistoryExtras() {
  PromptMoveBase = -1;
  ClearTransTables();
  ClearPawnTables();
}
