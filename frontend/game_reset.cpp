#include "board/game_extras.h"
#include "search/transposition.h"

void ResetGameExtras() {}

void ResetHistoryExtras() {
  ClearTransTables();
  ClearPawnTables();
}
