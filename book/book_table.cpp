// The book table in memory: sizing, open addressing and merging of records.
#include <cstdlib>

#include "book/book.h"

int BookTableBitsFor(std::uint32_t records) {
  const auto room = static_cast<std::uint64_t>(records * 1.06);
  if (room == 0) return 1;
  int length = 0;
  for (std::uint64_t x = room; x != 0; x >>= 1) ++length;
  return 1 + length;
}

long ProbeBook(Key64 key, bool countSteps) {
  const std::size_t mask = BookTableSlots() - 1;
  const std::size_t step = static_cast<std::uint32_t>(key >> BookTableBits) | 1u;
  std::size_t slot = key & mask;
  // An odd step visits every slot once in as many steps as there are slots;
  // only a full table without the key gets through the loop.
  for (std::size_t tries = 0; tries <= mask; ++tries) {
    const BookEntry& entry = BookTable[slot];
    if (entry.key == key || IsEmptyBookEntry(entry)) return static_cast<long>(slot);
    if (countSteps) ++BookCollisions;
    slot = (slot + step) & mask;
  }
  return -1;
}

namespace {

std::uint16_t AddCount(std::uint16_t count, std::uint16_t more) {
  const unsigned sum = unsigned{count} + more;
  return static_cast<std::uint16_t>(sum > 0xffff ? 0xffff : sum);
}

}  // namespace

bool AddBookRecord(const BookEntry& record) {
  const long slot = ProbeBook(record.key, true);
  if (slot < 0) return false;
  BookEntry& entry = BookTable[slot];
  entry.wins = AddCount(entry.wins, record.wins);
  entry.losses = AddCount(entry.losses, record.losses);
  entry.draws = AddCount(entry.draws, record.draws);
  entry.key = record.key;
  ++BookEntryCount;
  return true;
}

int ReadBookTable(std::FILE* file) {
  std::free(BookTable);
  BookTable = nullptr;
  BookLoaded = false;
  BookEntryCount = 0;
  BookCollisions = 0;
  BookTable = static_cast<BookEntry*>(std::calloc(BookTableSlots(), sizeof(BookEntry)));
  if (!BookTable) return BookNoMemory;
  BookLoaded = true;
  BookEntry record;
  while (ReadBookRecord(file, &record)) AddBookRecord(record);
  return BookOk;
}

void UnloadBook() {
  std::free(BookTable);
  BookTable = nullptr;
  BookLoaded = false;
  BookTried = false;
}
