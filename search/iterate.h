// Iterative deepening: the one entry through which the engine thinks.
#pragma once

#include "board/board.h"
#include "search/search_thread.h"

inline int ComputerColour = Black;  // the colour the engine plays
inline int SearchSide = White;      // side to move when the last Iterate began
// The side the engine plays in the game on the board: the side of its own
// moves, or the side that was to answer the user's last move; -1 while it
// played no side (a new position, moves entered in force mode).
inline int EngineSide = -1;
inline Move RootMove;               // best move so far; also the book or single move
inline int OutOfBookCount;          // searches in a row without a book move

inline int RootScore;            // score of the last finished iteration
inline int RootMaterialBalance;  // the mover's material lead when the search began
inline bool BookMoveFound;       // this Iterate took its move from the book
inline bool SearchAbandoned;     // a line of input stopped this search: nothing is played
// The move the last search expects the opponent to play in the position of
// key ExpectedReplyKey: the second move of the line after the engine's own
// move, or the best move a ponder search found. 0 when there is none.
inline Move ExpectedReply;
inline Key64 ExpectedReplyKey;

// Searches the current position and, unless pondering, plays and announces
// the engine's move, charges its clock and tells when the game has ended.
// The helper threads, if any, search beside it until it is done.
void Iterate();

// A root search of thread t at its iteration depth inside the aspiration
// window around `score`, and at most one re-search with the window opened on
// the side where the score fell out; `print` tells the fail-high and fail-low
// thinking lines. Returns the score. The multi-variation search runs it once
// for each line.
int SearchInAspirationWindow(SearchThread& t, int score, bool print);

// One iteration of thread t, one ply deeper than its last: a search inside
// the aspiration window around the last `score`, and at most one re-search
// with the window opened on the side where the score fell out. Returns the
// iteration's score. Only the main thread prints thinking lines.
int SearchIteration(SearchThread& t, int score);

// The MoveBudget of a search by `side` under a conventional time control
// (level): its share of the clock, or the increment when the share would be
// less and enough time is left.
void SetClockBudget(int side);

// The clock of `side` that the budgets are measured against: TimeLimit, or
// under an increment-only control that no front end reports, at least one
// increment.
float EngineClock(int side);

// Keeps a search within the clock: under a time control both budgets leave
// UsableClock's reserve on the engine's clock; under st the hard budget
// stays inside the seconds per move.
void LimitBudgetsByClock(int side);
