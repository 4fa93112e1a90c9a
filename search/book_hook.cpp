/*
 * Declines every request for a book move and leaves RootMove untouched.
 */
#include "search/book_hook.h"

bool BookChoosesMove() { return false; }
