// What the parts of the book query share: finding the book, the moves found
// in it, and the choice among them.
#pragma once

#include "board/board.h"
#include "book/book.h"

// A legal move of the current position whose resulting position is in the
// book, with that position's counts and the move's score.
struct BookCandidate {
  Move move;
  int score;
  int wins;
  int losses;
  int draws;
};

// A position has at most 218 legal moves; the query looks at no more book
// moves than this.
inline constexpr int MaxBookCandidates = 101;

// The line that tells how many book moves the position has, for both kinds
// of book; false when it has none (that line ends the listing).
bool ListBookMoveCount(int count);

// The first query's search along BookSearchPath and the loading of the
// first usable file. BookOk when the table is filled.
int LoadBook(int show);

// The entry of `key` in the loaded table, or null when the book does not
// know it.
const BookEntry* FindBookEntry(Key64 key);

// Chooses among `count` (at least one) candidates in legal-move order by
// BookChoice and puts the move into RootMove. `listing` tells whether this
// query prints its lists. May reorder the candidates.
int ChooseBookMove(BookCandidate* candidates, int count, bool listing);
