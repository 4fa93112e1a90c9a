// A Polyglot book (.bin) as the book the engine plays from, beside book.dat.
//
// The file is a sequence of 16-byte entries, most significant byte first,
// sorted by key: key (64 bits), move (16), weight (16), learn (32). All the
// entries of one position stand together. The book is never read whole: a
// position is found by binary search with pread on the open file, so a book
// of hundreds of megabytes opens at once and costs no memory beyond the page
// cache. pread rather than a mapping of the file: a book that another
// program cuts short while it is open then gives short reads, not a signal
// that ends the engine.
#pragma once

#include <cstdint>
#include <string>

#include "board/board.h"

inline constexpr long long PolyglotEntrySize = 16;

struct PolyglotEntry {
  Key64 key;
  std::uint16_t move;
  std::uint16_t weight;
  std::uint32_t learn;
};

// The active Polyglot book: its open descriptor (-1 while book.dat is the
// book), its path as given and its number of entries. The choice lasts until
// it is changed: a new game keeps it.
inline int PolyglotFile = -1;
inline std::string PolyglotPath;
inline long long PolyglotEntryCount = 0;

inline bool PolyglotBookActive() { return PolyglotFile >= 0; }

// Why the last book that OpenPolyglotBook refused cannot be used, as it was
// printed on standard error.
inline std::string PolyglotProblem;

// Results of opening a book; PolyglotOpened is success.
enum PolyglotOpenResult : int {
  PolyglotOpened = 0,
  PolyglotCannotOpen = 1,  // missing, unreadable, or not a plain file
  PolyglotIsDirectory = 2,
  PolyglotEmpty = 3,
  PolyglotOddSize = 4,     // not a whole number of entries: cut short or not a book
  PolyglotUnsorted = 5,    // the binary search would miss positions
  PolyglotReadError = 6,
};

// Opens `path`, checks it (a plain file, a whole number of entries, keys in
// ascending order: the check reads the file once through a small buffer)
// and makes it the active book. On any fault it prints one message saying
// what is wrong to standard error (and keeps it in PolyglotProblem) and
// leaves the book that was active
// before, book.dat or another Polyglot book, as it was. The place to call
// for the book-file option of every protocol.
int OpenPolyglotBook(const char* path);

// Makes book.dat the book again.
void ClosePolyglotBook();

// The book-file setting of a protocol (UCI's BookFile): an empty path means
// book.dat, any other a Polyglot book as OpenPolyglotBook opens it.
// PolyglotOpened when the book asked for is the book now.
int SelectBookFile(const char* path);

// Reads up to `capacity` entries of `key` from the active book into
// `entries`, in file order; returns how many. 0 when the book does not know
// the key or no Polyglot book is active.
int FindPolyglotEntries(Key64 key, PolyglotEntry* entries, int capacity);

// The same on any open book file of `entryCount` entries.
int FindPolyglotEntriesIn(int file, long long entryCount, Key64 key, PolyglotEntry* entries, int capacity);

// The entry's 16 bytes, and back.
PolyglotEntry DecodePolyglotEntry(const unsigned char* bytes);
void EncodePolyglotEntry(const PolyglotEntry& entry, unsigned char* bytes);

// The book query of ConsultBook (book/book.h) while a Polyglot book is
// active: the same arguments, results and listing rules, the moves and
// weights from the Polyglot book (book/polyglot_choice.cpp).
int ConsultPolyglotBook(int show);
