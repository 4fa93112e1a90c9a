// The parallel search: helper threads beside the main thread's search.
//
// Every helper searches the same root as the main thread, on its own copy of
// the position, with its own killers and history; all threads share the
// transposition table, so each one finds what the others have searched and
// the main thread's iterations get deeper sooner. The helpers do not walk in
// lock-step: every second helper starts one ply deeper, and each starts its
// history with a little noise of its own, so their move orders differ.
//
// The main thread alone decides the move and the time, prints and reads the
// input; when its search ends, it stops the helpers and waits for them. The
// helpers are made once (by SetSearchThreads) and wait, parked, between
// searches.
#pragma once

#include "search/search_thread.h"

// The protocol's "cores" and "Threads" allow this many threads.
inline constexpr int MaxSearchThreads = 64;

// Threads that search, the main thread included: 1 unless set.
int SearchThreadCount();

// Makes or ends helpers so that `count` threads search (clamped to
// 1..MaxSearchThreads). Never while a search runs.
void SetSearchThreads(int count);

// The main thread, at the start of its first iteration: the helpers copy the
// current position, its history and the ranked root list, and search until
// StopHelpers. `rootScore` is the static score the iterations start from.
void StartHelpers(int rootScore);

// The main thread, when its search ends: stops the helpers and waits until
// every one is parked again. Does nothing when none was started; returns
// whether helpers searched.
bool StopHelpers();

// The main thread's nodes and the helpers' as they last told them: the node
// count printed for the search.
long NodesOfAllThreads();

// After StopHelpers returned true: the best move of the helper that completed the deepest
// iteration, if that is deeper than `mainDepth` (the main thread's deepest
// completed iteration); 0 when no helper got deeper. Lazy SMP spends most
// of its threads' work on filling the shared table, but a helper that ran a
// ply ahead has also searched the root a ply deeper, and its result is
// worth more than the main thread's.
// `depth`, when given, receives the depth of the move returned (mainDepth
// when 0).
Move DeeperHelperMove(int mainDepth, int* depth = nullptr);
