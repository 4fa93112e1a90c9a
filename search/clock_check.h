// The searches' look at the clock and at the input, every 1024 nodes.
#pragma once

#include "board/engine_state.h"
#include "search/search_limits.h"
#include "search/search_stats.h"
#include "search/time_control.h"

// Sets TimeUp when the search must stop: while pondering, as soon as a line
// of input has arrived; otherwise once the budget is spent, unless the
// iteration in progress is going worse than the last one, which may run on
// to the hard budget (except when solving).
void CheckClock();

// The clock is read only every 1024 nodes, and only when time can end the
// search: while pondering or without a fixed depth, or when a front end
// reads its input meanwhile. A node limit is looked at every time.
inline void CheckClockNow() {
  if (SearchLimits.nodes != 0 && SearchNodes + QuiesceNodes >= SearchLimits.nodes) SetMode(TimeUp);
  if ((SearchNodes & 1023) == 0 && (IsSet(PonderActive) || DepthLimit == 0 || SearchInputPoll)) CheckClock();
}
