// Writing book.dat as a Polyglot book, so that the book this program
// compiles can be used by any engine or front end that reads the format.
#pragma once

// The whole "book export FILE" command: loads book.dat when it is not yet
// loaded, writes every book move reachable from the starting position as an
// entry of `path` (a move that never won or drew is left out) and reports
// what it wrote. BookOk, BookNotFound (no
// book.dat), BookIoError (the file could not be written; a file of that name
// that existed before is left as it was).
int ExportPolyglotBook(const char* path);

// The weight of a book move from the counts of the position it leads to, seen
// from the side that made it: two points a win, one a draw, as the format's
// own tools count them. ScaleExportWeight brings the book's largest raw
// weight down to the 16 bits of an entry; a move with any points keeps at
// least 1, so that scaling never makes a played move look never played.
inline long RawExportWeight(int wins, int draws) { return 2L * wins + draws; }
unsigned ScaleExportWeight(long raw, long largestRaw);
