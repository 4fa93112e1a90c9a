// Opening and checking a Polyglot book, and finding a position in it.
#include "book/polyglot_book.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "book/big_endian.h"

namespace {

// pread until `count` bytes are in or the file ends; false on a short read.
bool ReadAt(int file, void* buffer, std::size_t count, long long offset) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  while (count > 0) {
    const ssize_t got = pread(file, bytes, count, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    count -= static_cast<std::size_t>(got);
    offset += got;
  }
  return true;
}

bool ReadKeyAt(int file, long long index, Key64* key) {
  unsigned char bytes[8];
  if (!ReadAt(file, bytes, sizeof bytes, index * PolyglotEntrySize)) return false;
  *key = BigEndian(bytes, 8);
  return true;
}

// The file read once from the start through a buffer of 4096 entries: every
// key at least as large as the one before it. Sets *firstUnsorted to the
// number (from 0) of the first entry out of order.
int CheckSorted(int file, long long entries, long long* firstUnsorted) {
  constexpr long long Chunk = 4096;
  std::vector<unsigned char> buffer(Chunk * PolyglotEntrySize);
  Key64 previous = 0;
  for (long long start = 0; start < entries; start += Chunk) {
    const long long n = entries - start < Chunk ? entries - start : Chunk;
    if (!ReadAt(file, buffer.data(), static_cast<std::size_t>(n * PolyglotEntrySize), start * PolyglotEntrySize))
      return PolyglotReadError;
    for (long long i = 0; i < n; ++i) {
      const Key64 key = BigEndian(buffer.data() + i * PolyglotEntrySize, 8);
      if (key < previous) {
        *firstUnsorted = start + i;
        return PolyglotUnsorted;
      }
      previous = key;
    }
  }
  return PolyglotOpened;
}

// Says why a book cannot be used, on standard error, and keeps the words
// in PolyglotProblem for a front end that does not show standard error.
void ReportBookProblem(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::fprintf(stderr, "%s\n", text);
  PolyglotProblem = text;
}

// The checks of OpenPolyglotBook; on success *file is open and *entries set.
int OpenAndCheck(const char* path, int* file, long long* entries) {
  struct stat status;
  // stat before open: opening a named pipe for reading would wait for a writer.
  if (stat(path, &status) != 0) {
    ReportBookProblem("Cannot open book %s: %s", path, std::strerror(errno));
    return PolyglotCannotOpen;
  }
  if (S_ISDIR(status.st_mode)) {
    ReportBookProblem("Cannot use book %s: it is a directory", path);
    return PolyglotIsDirectory;
  }
  if (!S_ISREG(status.st_mode)) {
    ReportBookProblem("Cannot use book %s: not a regular file", path);
    return PolyglotCannotOpen;
  }
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    ReportBookProblem("Cannot open book %s: %s", path, std::strerror(errno));
    return PolyglotCannotOpen;
  }
  if (fstat(fd, &status) != 0) status.st_size = 0;
  const long long size = status.st_size;
  int result = PolyglotOpened;
  long long unsorted = 0;
  if (size == 0) {
    ReportBookProblem("Cannot use book %s: the file is empty", path);
    result = PolyglotEmpty;
  } else if (size % PolyglotEntrySize != 0) {
    ReportBookProblem("Cannot use book %s: %lld bytes are no whole number of 16-byte entries (cut short?)", path,
                      size);
    result = PolyglotOddSize;
  } else if ((result = CheckSorted(fd, size / PolyglotEntrySize, &unsorted)) == PolyglotUnsorted) {
    ReportBookProblem("Cannot use book %s: its keys are not in ascending order (entry %lld)", path, unsorted + 1);
  } else if (result == PolyglotReadError) {
    ReportBookProblem("Cannot read book %s: %s", path, std::strerror(errno));
  }
  if (result != PolyglotOpened) {
    close(fd);
    return result;
  }
  *file = fd;
  *entries = size / PolyglotEntrySize;
  return PolyglotOpened;
}

}  // namespace

PolyglotEntry DecodePolyglotEntry(const unsigned char* bytes) {
  return {BigEndian(bytes, 8), static_cast<std::uint16_t>(BigEndian(bytes + 8, 2)),
          static_cast<std::uint16_t>(BigEndian(bytes + 10, 2)), static_cast<std::uint32_t>(BigEndian(bytes + 12, 4))};
}

void EncodePolyglotEntry(const PolyglotEntry& entry, unsigned char* bytes) {
  PutBigEndian(bytes, 8, entry.key);
  PutBigEndian(bytes + 8, 2, entry.move);
  PutBigEndian(bytes + 10, 2, entry.weight);
  PutBigEndian(bytes + 12, 4, entry.learn);
}

int OpenPolyglotBook(const char* path) {
  int file = -1;
  long long entries = 0;
  const int result = OpenAndCheck(path, &file, &entries);
  if (result != PolyglotOpened) return result;
  ClosePolyglotBook();
  PolyglotFile = file;
  PolyglotPath = path;
  PolyglotEntryCount = entries;
  return PolyglotOpened;
}

void ClosePolyglotBook() {
  if (PolyglotFile >= 0) close(PolyglotFile);
  PolyglotFile = -1;
  PolyglotPath.clear();
  PolyglotEntryCount = 0;
}

int SelectBookFile(const char* path) {
  if (path == nullptr || *path == '\0') {
    ClosePolyglotBook();
    return PolyglotOpened;
  }
  return OpenPolyglotBook(path);
}

int FindPolyglotEntriesIn(int file, long long entryCount, Key64 key, PolyglotEntry* entries, int capacity) {
  // Halve the range with one 8-byte read a step until it fits a window read
  // whole, then look for the first entry whose key is not below `key` there:
  // a dozen reads for a book of hundreds of megabytes.
  constexpr long long Window = 64;
  long long low = 0, high = entryCount;
  while (high - low > Window) {
    const long long middle = low + (high - low) / 2;
    Key64 found;
    if (!ReadKeyAt(file, middle, &found)) return 0;
    if (found < key) low = middle + 1;
    else high = middle;
  }
  // Then the entries from there while the key is the same, a window at a time.
  int count = 0;
  unsigned char bytes[Window * PolyglotEntrySize];
  for (long long index = low; index < entryCount && count < capacity; index += Window) {
    const long long n = entryCount - index < Window ? entryCount - index : Window;
    if (!ReadAt(file, bytes, static_cast<std::size_t>(n * PolyglotEntrySize), index * PolyglotEntrySize)) break;
    for (long long i = 0; i < n && count < capacity; ++i) {
      const PolyglotEntry entry = DecodePolyglotEntry(bytes + i * PolyglotEntrySize);
      if (entry.key < key) continue;  // still below: only within the first window
      if (entry.key != key) return count;
      entries[count++] = entry;
    }
  }
  return count;
}

int FindPolyglotEntries(Key64 key, PolyglotEntry* entries, int capacity) {
  if (PolyglotFile < 0) return 0;
  return FindPolyglotEntriesIn(PolyglotFile, PolyglotEntryCount, key, entries, capacity);
}
