// Limits and reports of a search run for a front end that keeps the move to
// itself: a node count, a mate distance, a hard time limit, a subset of the
// root moves, several principal variations, and the hooks through which the
// front end hears of the search's progress and reads its input meanwhile.
//
// Everything here is off by default; with the defaults Iterate searches and
// plays exactly as it always has, node for node.
#pragma once

#include "board/board.h"
#include "search/search_thread.h"

struct SearchLimitSet {
  long nodes = 0;            // stop once this many nodes are searched; 0 = no limit
  int mateMoves = 0;         // stop once a mate in at most this many moves is found
  double hardSeconds = 0;    // HardBudget never exceeds this; 0 = no limit
  bool shareOfClock = false; // a game clock: an iteration starts only in the first 2/3 of the budget
  bool untilStopped = false; // a single legal move is searched too (analysis, pondering)
  bool searchForcedMove = false;  // a single legal move is searched too (a depth, node or mate limit)
  bool reportForcedMove = false;  // a single legal move gets one iteration, for the front end's report
  bool useBook = true;       // the book may choose the move
  bool reportOnly = false;   // Iterate leaves the move in RootMove and plays nothing
  int multiPv = 1;           // principal variations per iteration, best first
  bool analysis = false;     // analysis, not a move of a game: a playing level does not apply
  int searchMoveCount = 0;   // when positive, only these root moves are searched
  Move searchMoves[MovesPerPly];
};

inline SearchLimitSet SearchLimits;

// The node limit, not the clock or a front end, stopped the search.
inline bool NodeLimitStopped = false;

// The principal variation being searched when several are (1 = the best);
// its root move and score after each iteration, for the reports.
inline constexpr int MaxMultiPv = 64;
inline int PvSlot = 1;
inline int PvSlotCount = 1;
inline Move PvSlotMove[MaxMultiPv + 1];
inline int PvSlotScore[MaxMultiPv + 1];

// Reports to the front end; null pointers report nothing. IterationReport
// replaces the thinking line (markers as PrintThinkingLine); RootMoveReport
// hears of every root move as its search begins, numbered from 1;
// SearchInputPoll is called where the search looks at the clock.
inline void (*IterationReport)(int score, char marker) = nullptr;
inline void (*RootMoveReport)(Move move, int number) = nullptr;
inline void (*SearchInputPoll)() = nullptr;

// Keeps in the root list (ply 1) only the moves of SearchLimits.searchMoves,
// when there are any and at least one of them is in the list. Returns the
// length of the list.
int KeepSearchMoves(int count);

// One iteration that finds the SearchLimits.multiPv best root moves in turn,
// each searched with the moves found before it set aside, and reports each.
// Returns the best one's score; RootMove is its move.
int SearchMultiPvIteration(SearchThread& t, int score);

// After an iteration: whether the mate distance limit is reached.
bool MateLimitReached(int score);

// The principal variation that starts with `first`, read back from the
// transposition table as the thinking line does, into line[0..]; `score` is
// the root score of the line. Every move is checked legal before it is
// taken. Returns the number of moves (at least 1: `first` itself).
int CollectPrincipalVariation(Move first, int score, Move* line, int capacity);

// The share of the transposition table in use, in permille, from a sample
// of its first entries.
int TableFillPermille();
