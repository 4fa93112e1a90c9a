// The searches' look at the clock and at the input, every 1024 nodes.
#pragma once

#include "board/engine_state.h"
#include "search/search_limits.h"
#include "search/search_thread.h"
#include "search/threads.h"
#include "search/time_control.h"

// What a line of input that arrived while the engine searches for its own
// move asks of the search.
enum class LineDuringSearch {
  Wait,     // nothing now: the line is handled after the move
  MoveNow,  // stop and play the best move found so far
  Abandon,  // stop and play nothing: the game or the engine's role changes
};

// Set by the front end while it lets lines arrive during the engine's own
// search (null otherwise); called with a line waiting (InputReady is 1).
// It may handle the line itself and release it, and answers Wait then.
inline LineDuringSearch (*WatchInput)() = nullptr;

// Sets TimeUp when the search must stop: while pondering, as soon as a line
// of input has arrived; when a line that arrived asks for it; otherwise once
// the budget is spent, unless the iteration in progress is going worse than
// the last one, which may run on to the hard budget (except when solving).
// A line that abandons the search sets SearchAbandoned too. The main
// thread's search `t` decides.
void CheckClock(const SearchThread& t);

// Time can end the search: it has no fixed depth, or its depth came from a
// front end with a time control beside it.
inline bool ClockEndsSearch() { return DepthLimit == 0 || DepthUnderClock; }

// The clock is read only every 1024 nodes, and only when time can end the
// search: while pondering or when time can end it, or when a front end
// reads its input meanwhile. Only the main thread watches the clock and the
// input; a helper leaves its node count where the main thread can add it up.
// A node limit of the main thread is looked at every time.
inline void CheckClockNow(SearchThread& t) {
  if (SearchLimits.nodes != 0 && t.IsMain() && NodesOfAllThreads() >= SearchLimits.nodes && !IsSet(TimeUp)) {
    NodeLimitStopped = true;
    SetMode(TimeUp);
  }
  if ((t.stats.SearchNodes & 1023) != 0) return;
  if (!t.IsMain()) t.PublishNodes();
  else if (IsSet(PonderActive) || ClockEndsSearch() || SearchInputPoll) CheckClock(t);
}
