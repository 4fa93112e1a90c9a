// The book file's byte layout: most significant byte first throughout, so
// the file does not depend on the machine that wrote it.
#include <sys/stat.h>

#include <cstring>

#include "book/big_endian.h"
#include "book/book.h"

// Reads through the stream, so on success the file stands at offset 5, where ReadBookRecordCount
// must start.
bool ReadBookSignature(std::FILE* file) {
  unsigned char bytes[sizeof BookSignature];
  return std::fread(bytes, 1, sizeof bytes, file) == sizeof bytes &&
         std::memcmp(bytes, BookSignature, sizeof bytes) == 0;
}

// A short read and a stored count of zero both give 0; WarnIfBookCut tells them apart by the
// file's size.
std::uint32_t ReadBookRecordCount(std::FILE* file) {
  unsigned char bytes[4];
  if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return 0;
  return static_cast<std::uint32_t>(BigEndian(bytes, 4));
}

// A record cut short by the end of the file is no record.
bool ReadBookRecord(std::FILE* file, BookEntry* record) {
  unsigned char bytes[BookRecordSize];
  // The whole record is read before any field is set, so a failed read leaves *record as it was.
  if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
  record->wins = static_cast<std::uint16_t>(BigEndian(bytes, 2));
  record->losses = static_cast<std::uint16_t>(BigEndian(bytes + 2, 2));
  record->draws = static_cast<std::uint16_t>(BigEndian(bytes + 4, 2));
  record->key = BigEndian(bytes + 6, 8);
  return true;
}

bool WriteBookHeader(std::FILE* file, std::uint32_t recordCount) {
  unsigned char bytes[BookHeaderSize];
  std::memcpy(bytes, BookSignature, sizeof BookSignature);
  PutBigEndian(bytes + sizeof BookSignature, 4, recordCount);
  return std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
}

bool WriteBookRecord(std::FILE* file, const BookEntry& record) {
  // Packed byte by byte because BookEntry in memory may have padding before its key, while the
  // file's 14 bytes have none.
  unsigned char bytes[BookRecordSize];
  PutBigEndian(bytes, 2, record.wins);
  PutBigEndian(bytes + 2, 2, record.losses);
  PutBigEndian(bytes + 4, 2, record.draws);
  PutBigEndian(bytes + 6, 8, record.key);
  return std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
}

std::uint32_t BookRecordsToExpect(std::FILE* file, std::uint32_t claimed) {
  struct stat status;
  const long here = std::ftell(file);
  if (here < 0 || fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return claimed;
  // Counts from the current position: a file of 51 bytes read up to offset 9 has 42 left, which
  // makes 3 records.
  const long long rest = static_cast<long long>(status.st_size) - here;
  if (rest <= 0) return 0;
  const long long records = rest / BookRecordSize;
  return records > 0xffffffffLL ? 0xffffffffu : static_cast<std::uint32_t>(records);
}

void WarnIfBookCut(std::FILE* file, const char* name, std::uint32_t claimed) {
  struct stat status;
  // The size comes from fstat, which leaves the read position alone, so the caller can go on to
  // read the records.
  if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return;
  const long long size = status.st_size;
  if (size < BookHeaderSize) {
    std::fprintf(stderr, "Warning: the book %s is cut short: its header is incomplete\n", name);
    return;
  }
  const long long records = (size - BookHeaderSize) / BookRecordSize;
  // With 40 bytes and a claimed count of 3, the 31 bytes behind the header give 2 records and 3
  // bytes over, so it warns. Whole records beyond the claimed count pass silently.
  if ((size - BookHeaderSize) % BookRecordSize != 0 || records < claimed)
    std::fprintf(stderr, "Warning: the book %s is cut short: it holds %lld of the %u positions its header counts\n",
                 name, records, static_cast<unsigned>(claimed));
}
