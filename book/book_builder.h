// Compiling the games of a PGN file into book.dat.
//
// The PGN scanner plays each game of the file; for every move a strong
// player made in the first 21 half-moves it calls AddBookPosition, which
// counts the position reached in BookTable (book/book.h) with the game's
// result seen from the mover's side. An existing book.dat is loaded first, so
// every build adds to what earlier builds compiled, and the whole table is
// written back at the end.
#pragma once

// While building the table has 2^20 slots and takes a new position only
// while it is at most 95% full.
inline constexpr int BuildTableBits = 20;
inline constexpr double BuildFillLimit = 0.95;

// Positions are counted while HistoryTop is at most this: after each of the
// first 21 half-moves of a game.
inline constexpr int BookPlyLimit = 20;

// Positions of the current build that took a new slot, and that were in the
// table already.
inline int NewPositionCount;
inline int DuplicatePositionCount;

// The book file and the file the new book is written to before it replaces
// the old one, so that a build that fails halfway loses nothing.
inline constexpr const char* BookFileName = "book.dat";
inline constexpr const char* BookBuildFileName = "book.dat.tmp";

// The whole "book add" command for the PGN file `pgnFileName`, which exists:
// loads book.dat when there is one, adds the positions of the file's games
// and writes the book back, printing progress and statistics.
void BuildBook(const char* pgnFileName);

// Sets the PGN scanner to ScanBook mode with this builder's hooks: the
// positions reached by strong players' moves go to AddBookPosition.
void ScanIntoBook();

// Loads book.dat into a table of 2^BuildTableBits slots, or creates book.dat
// with an empty table. BookOk, BookBadFormat (a file of another format, left
// untouched), BookIoError or BookNoMemory.
int OpenBookForBuilding();

// Counts the current position, reached by a move of `mover` in a game with
// scanner result code `result` (1 "1-0", 2 "0-1", 3 "1/2-1/2", 4 none).
// BookOk, BookDepthReached past the ply limit, BookFull when a new position
// finds the table full.
int AddBookPosition(int result, int mover);

// Whether one of StrongPlayerSurnames occurs in `name` (case-sensitive).
bool IsStrongPlayer(const char* name);

// Writes the table as the new book.dat and frees it; the next book query
// loads the new file. BookOk or BookIoError (errno tells why; book.dat is
// then as it was).
int BookBuilderClose();
