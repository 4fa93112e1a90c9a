// The table of a book build: loaded from book.dat or started empty, counted
// into position by position, written back as the new book.dat.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "board/board.h"
#include "board/keys.h"
#include "book/book.h"
#include "book/book_builder.h"
#include "pgn/scanner.h"

namespace {

// The first build in a directory starts from an empty table; book.dat is
// written only when the build ends, complete, so that a build that cannot
// write leaves no file behind that every later start would call damaged.
int CreateBookFile() {
  std::printf("Created new book %s!\n", BookFileName);
  std::FILE* empty = std::fopen("/dev/null", "r");
  BookTableBits = BuildTableBits;
  const int result = empty ? ReadBookTable(empty) : BookIoError;
  if (empty) std::fclose(empty);
  return result;
}

std::uint16_t OneMore(std::uint16_t count) { return count == 0xffff ? count : static_cast<std::uint16_t>(count + 1); }

// The new book is complete in its own file: make sure it is on the disk
// before it takes the old one's place.
bool FinishFile(std::FILE* file, bool written) {
  if (written && std::fflush(file) != 0) written = false;
  if (written && fsync(fileno(file)) != 0) written = false;
  const int savedErrno = errno;
  if (std::fclose(file) != 0) return false;
  errno = savedErrno;
  return written;
}

bool WriteTable(std::FILE* file) {
  if (!WriteBookHeader(file, static_cast<std::uint32_t>(BookEntryCount))) return false;
  const std::size_t slots = BookTableSlots();
  for (std::size_t i = 0; i < slots; ++i)
    if (!IsEmptyBookEntry(BookTable[i]) && !WriteBookRecord(file, BookTable[i])) return false;
  std::printf("Got %d hash collisions\n", BookCollisions);
  return true;
}

}  // namespace

int OpenBookForBuilding() {
  std::FILE* file = std::fopen(BookFileName, "r");
  if (!file) return CreateBookFile();
  std::printf("Opened existing book!\n");
  if (!ReadBookSignature(file)) {
    std::fprintf(stderr, "File %s does not conform to the current format.\nConsider rebuilding your book.\n",
                 BookFileName);
    std::fclose(file);
    return BookBadFormat;
  }
  BookTableBits = BuildTableBits;
  WarnIfBookCut(file, BookFileName, ReadBookRecordCount(file));
  const int result = ReadBookTable(file);
  std::fclose(file);
  if (result != BookOk) return result;
  std::printf("Read %d book positions\n", BookEntryCount);
  std::printf("Got %d hash collisions\n", BookCollisions);
  return BookOk;
}

int AddBookPosition(int result, int mover) {
  if (HistoryTop > BookPlyLimit) return BookDepthReached;
  ComputeKeys();
  const long slot = ProbeBook(PositionKey, true);
  if (slot < 0) return BookFull;
  BookEntry& entry = BookTable[slot];
  if (entry.key == PositionKey && !IsEmptyBookEntry(entry)) {
    ++DuplicatePositionCount;
  } else {
    if (BookEntryCount > BuildFillLimit * static_cast<double>(BookTableSlots())) return BookFull;
    entry.key = PositionKey;
    ++NewPositionCount;
    ++BookEntryCount;
  }
  // Wins and losses are the mover's; a count at the most the file can hold
  // stays there.
  if (result == GameDrawn) {
    entry.draws = OneMore(entry.draws);
  } else if (result == WhiteWon || result == BlackWon) {
    const int winner = result == WhiteWon ? White : Black;
    std::uint16_t& count = mover == winner ? entry.wins : entry.losses;
    count = OneMore(count);
  }
  return BookOk;
}

int BookBuilderClose() {
  int result = BookIoError;
  if (std::FILE* file = std::fopen(BookBuildFileName, "w")) {
    const bool written = WriteTable(file);
    if (FinishFile(file, written) && std::rename(BookBuildFileName, BookFileName) == 0) result = BookOk;
    if (result != BookOk) {
      const int savedErrno = errno;
      std::remove(BookBuildFileName);
      errno = savedErrno;
    }
  }
  UnloadBook();
  return result;
}
