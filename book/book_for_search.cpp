/*
 * Tells the search whether the book has put a move into RootMove.
 */
#include "book/book.h"
#include "search/book_hook.h"

// Under NoBook the query can return BookOk with nothing chosen, so that mode is ruled out first.
bool BookChoosesMove() { return BookChoice != NoBook && ConsultBook(0) == BookOk; }
