// The searches' look at the clock and at the input, every 1024 nodes.
#pragma once

#include "board/engine_state.h"
#include "search/search_limits.h"
#include "search/search_thread.h"
#include "search/threads.h"
#include "search/time_control.h"

// Sets TimeUp when the search must stop: while pondering, as soon as a line
// of input has arrived; otherwise once the budget is spent, unless the
// iteration in progress is going worse than the last one, which may run on
// to the hard budget (except when solving). The main thread's search `t`
// decides.
void CheckClock(const SearchThread& t);

// The clock is read only every 1024 nodes, and only when time can end the
// search: while pondering or without a fixed depth, or when a front end
// reads its input meanwhile. Only the main thread watches the clock and the
// input; a helper leaves its node count where the main thread can add it up.
// A node limit of the main thread is looked at every time.
inline void CheckClockNow(SearchThread& t) {
  if (SearchLimits.nodes != 0 && t.IsMain() && NodesOfAllThreads() >= SearchLimits.nodes) SetMode(TimeUp);
  if ((t.stats.SearchNodes & 1023) != 0) return;
  if (!t.IsMain()) t.PublishNodes();
  else if (IsSet(PonderActive) || DepthLimit == 0 || SearchInputPoll) CheckClock(t);
}
