#include "board/game_extras.h"

void ResetGameExtras() {}

void ResetHistoryExtras() {}
