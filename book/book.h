// The opening book: the file book.dat, its table in memory and the query
// that picks a book move.
//
// The file holds, for positions reached right after a move, how often the
// side that made the move won, lost and drew from there. All numbers are
// unsigned and most significant byte first, so a book written on one machine
// reads the same on any other:
//
//   offset 0   5 bytes   signature 0x42 0x23 0x08 0x15 0x03
//   offset 5   4 bytes   number of records
//   offset 9   14 bytes  per record: wins, losses, draws (2 bytes each),
//                        then the position's PositionKey (8 bytes)
//
// The keys are PositionKey values, which is why the key tables of
// board/keys.h are drawn from a fixed generator and seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "board/board.h"
#include "book/system_book_paths.h"

inline constexpr unsigned char BookSignature[5] = {0x42, 0x23, 0x08, 0x15, 0x03};
inline constexpr long BookHeaderSize = 9;
inline constexpr long BookRecordSize = 14;

// Results of the book routines; 0 is success.
enum BookResult : int {
  BookOk = 0,
  BookBadFormat = 1,
  BookDepthReached = 2,
  BookIoError = 3,
  BookFull = 4,
  BookNotFound = 5,
  BookNoMove = 6,
  BookNoMemory = 7,
};

// How the engine chooses among the book moves of a position.
enum BookChoiceMode : int {
  NoBook = 0,             // never play from the book (bk still lists)
  AnyBookMove = 1,        // any listed move, uniformly at random
  BestBookMove = 2,       // the best-scored move
  WorstBookMove = 3,      // the worst-scored move
  PreferredBookMove = 4,  // one of the BookBreadth best, weighted by score
};

// One slot of the table: the counts of one position. A slot whose key and
// counts are all zero is empty.
struct BookEntry {
  std::uint16_t wins;
  std::uint16_t losses;
  std::uint16_t draws;
  Key64 key;
};

inline bool IsEmptyBookEntry(const BookEntry& e) { return e.key == 0 && e.wins == 0 && e.losses == 0 && e.draws == 0; }

// The table: 2^BookTableBits slots, found by open addressing (see ProbeBook).
inline BookEntry* BookTable = nullptr;
inline int BookTableBits = 1;
inline int BookEntryCount = 0;  // records added, merged ones included
inline int BookCollisions = 0;  // probe steps taken while adding records
inline bool BookTried = false;   // the query has looked for a book file
inline bool BookLoaded = false;  // BookTable is allocated and filled

// The current directory first, then the system places the build chose
// (the install prefix's share/games/tarvokchess, and Debian's).
inline constexpr const char* BookSearchPath[] = {
    "book.dat",
    TARVOK_SYSTEM_BOOK_FILES,
};

inline int BookChoice = PreferredBookMove;  // a BookChoiceMode
inline int BookBreadth = 3;                 // how many best moves PreferredBookMove draws from

inline std::size_t BookTableSlots() { return std::size_t{1} << BookTableBits; }

// The table bits for a book of `records` records: room for 6% more than
// that, rounded up past the next power of two, so the table is between a
// quarter and half full and probe chains stay short.
int BookTableBitsFor(std::uint32_t records);

// The slot that holds `key`, or the empty slot where it belongs. The home
// slot is the key's low BookTableBits bits; the step is the key's next bits
// (at most 32 of them) made odd, which on a power-of-two table runs through
// every slot before it repeats. With countSteps every step is added to
// BookCollisions. Returns -1 only when the table is full and lacks the key.
long ProbeBook(Key64 key, bool countSteps = false);

// Adds one record's counts to the slot of its key, counting the record in
// BookEntryCount even when the key was there already. Counts that would pass
// 65535 stay at 65535, the most the file can hold. Returns false (and adds
// nothing) when the table is full.
bool AddBookRecord(const BookEntry& record);

// Allocates a zeroed table of 2^BookTableBits slots (freeing any table
// loaded before), clears the counters and adds every whole record from the
// file's current position to its end. BookOk, or BookNoMemory when the table
// cannot be allocated (BookLoaded then stays clear).
int ReadBookTable(std::FILE* file);

// Frees the table and forgets that a book was looked for, so the next query
// searches BookSearchPath again (after a build wrote a new book.dat).
void UnloadBook();

// Reading and writing the file format.
bool ReadBookSignature(std::FILE* file);             // the next 5 bytes are the signature
std::uint32_t ReadBookRecordCount(std::FILE* file);  // the next 4 bytes; 0 when short
bool ReadBookRecord(std::FILE* file, BookEntry* record);  // false at the end of the file
bool WriteBookHeader(std::FILE* file, std::uint32_t recordCount);
bool WriteBookRecord(std::FILE* file, const BookEntry& record);

// How many records to size the table for, read at the position just behind
// the header: as many as the rest of the file holds when its size is known,
// whatever the header claims, so a damaged count neither makes the table
// huge nor overfills it; the claimed count only for a stream of unknown size.
std::uint32_t BookRecordsToExpect(std::FILE* file, std::uint32_t claimed);

// Tells the user (on standard error, once per load) when the book file
// `name`, read up to its header, was cut short: a header shorter than nine
// bytes, fewer records than the header counts, or a record cut in two. Such
// a book loads as a smaller one; the warning says that positions are lost.
void WarnIfBookCut(std::FILE* file, const char* name, std::uint32_t claimed);

// A move's score from the counts of the position it leads to: the success
// percentage, draws counted half, plus half the wins, so a move won often
// outranks a rarely played one with the same percentage.
inline int BookScore(int wins, int losses, int draws) {
  const int games = wins + losses + draws;
  return ((wins + draws / 2) * 100) / (games > 0 ? games : 1) + wins / 2;
}

// The book query of the current position: from the Polyglot book while one
// is active (book/polyglot_book.h), else from book.dat, which the first call
// finds and loads. It lists the book moves (always with show 1, as bk does;
// with show 0 only outside engine mode) and chooses one by BookChoice,
// leaving it in RootMove. BookOk when a move was chosen (or, with NoBook,
// the moves were listed), BookNotFound without a book file, BookNoMove when
// there is nothing to choose, BookNoMemory when the table cannot be had.
int ConsultBook(int show);
