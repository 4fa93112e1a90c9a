// Where the search asks the opening book for a move. The book sits above
// the search, so it defines this (book/book_for_search.cpp) and the search
// only declares it, as the board does with the hooks of a new game.
#pragma once

// True when the book is in use and chose a move for the current position,
// which it then left in RootMove. The list of ply 1 may have been listed
// afresh, without the search's scores.
bool BookChoosesMove();
