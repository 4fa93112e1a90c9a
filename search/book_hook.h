// Where the search asks the opening book for a move. The book is built
// separately; until it is there, the book finds nothing.
#pragma once

// True when the book is in use and chose a move for the current position,
// which it then left in RootMove.
bool BookChoosesMove();
