// polyglotbench: how long a large Polyglot book takes to open (the whole
// file is checked for sorted keys once) and to answer 10,000 lookups, and
// what it costs in memory.
//
//   polyglotbench [FILE.bin] [--entries N] [--lookups N]
//
// Without a file it writes a book of N (default 20,000,000, 320 MB) entries
// with random keys, in order, into the temporary directory and removes it
// afterwards. bench/polyglot_twic_book.sh builds a real book from a PGN
// collection with Debian's polyglot make-book and runs this on it.
//
// Each figure is given twice: with the file's pages dropped from the page
// cache first (posix_fadvise DONTNEED, the nearest to a book just copied
// onto the machine that a benchmark can get without privileges), and again
// with them cached. Half of the looked-up keys are in the book (drawn from
// random entries), half are random keys the book does not hold. With a real
// book the whole query of the starting position (key, lookup, legality
// check, choice) is timed too.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "board/engine_state.h"
#include "board/keys.h"
#include "board/setup.h"
#include "board/tables.h"
#include "book/book.h"
#include "book/polyglot_book.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

long MaxResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Random keys in ascending order: each the one before plus a random step
// of at most twice the mean gap, and one to four entries per key, as a
// book's positions have several moves.
bool WriteSyntheticBook(const std::string& name, long long entries) {
  std::FILE* out = std::fopen(name.c_str(), "wb");
  if (!out) return false;
  std::mt19937_64 random(20260922);
  const std::uint64_t meanGap = ~std::uint64_t{0} / static_cast<std::uint64_t>(entries) * 2;
  std::vector<unsigned char> buffer;
  buffer.reserve(1 << 20);
  Key64 key = 0;
  for (long long i = 0; i < entries;) {
    key += 1 + random() % (2 * meanGap);
    const int moves = 1 + static_cast<int>(random() % 4);
    for (int m = 0; m < moves && i < entries; ++m, ++i) {
      unsigned char bytes[PolyglotEntrySize];
      EncodePolyglotEntry({key, static_cast<std::uint16_t>(random()), static_cast<std::uint16_t>(random()), 0},
                          bytes);
      buffer.insert(buffer.end(), bytes, bytes + sizeof bytes);
    }
    if (buffer.size() >= (1 << 20) - 64) {
      if (std::fwrite(buffer.data(), 1, buffer.size(), out) != buffer.size()) return false;
      buffer.clear();
    }
  }
  const bool written = std::fwrite(buffer.data(), 1, buffer.size(), out) == buffer.size();
  return std::fclose(out) == 0 && written;
}

void DropFromCache(const char* name) {
  const int fd = open(name, O_RDONLY);
  if (fd < 0) return;
  fdatasync(fd);
  posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  close(fd);
}

// Half keys of random entries of the file, half random keys.
std::vector<Key64> LookupKeys(int count) {
  std::mt19937_64 random(42);
  std::vector<Key64> keys;
  unsigned char bytes[8];
  for (int i = 0; i < count; ++i) {
    if (i % 2 == 0) {
      const long long index = static_cast<long long>(random() % static_cast<std::uint64_t>(PolyglotEntryCount));
      if (pread(PolyglotFile, bytes, sizeof bytes, index * PolyglotEntrySize) != sizeof bytes) std::exit(1);
      Key64 key = 0;
      for (unsigned char b : bytes) key = (key << 8) | b;
      keys.push_back(key);
    } else {
      keys.push_back(random());
    }
  }
  return keys;
}

void TimeLookups(const char* label, const std::vector<Key64>& keys) {
  PolyglotEntry entries[64];
  long found = 0, moves = 0;
  const auto start = Clock::now();
  for (Key64 key : keys) {
    const int n = FindPolyglotEntries(key, entries, 64);
    found += n > 0;
    moves += n;
  }
  const double seconds = SecondsSince(start);
  std::printf("%-28s %zu lookups in %.3f s (%.1f us each), %ld found with %ld entries\n", label, keys.size(), seconds,
              seconds * 1e6 / static_cast<double>(keys.size()), found, moves);
}

void TimeOpen(const char* label, const char* name) {
  const auto start = Clock::now();
  const int result = OpenPolyglotBook(name);
  const double seconds = SecondsSince(start);
  if (result != PolyglotOpened) std::exit(1);
  std::printf("%-28s %.3f s for %lld entries (%.0f MB/s)\n", label, seconds, PolyglotEntryCount,
              static_cast<double>(PolyglotEntryCount * PolyglotEntrySize) / 1e6 / (seconds > 0 ? seconds : 1e-9));
}

// The query of the starting position as the engine runs it before a move.
void TimeStartQuery(int count) {
  InitialiseTables();
  NewGame();
  FillKeys();
  ComputeKeys();
  ResetHistory();
  ModeFlags.store(EngineMode);
  BookChoice = PreferredBookMove;
  int played = 0;
  const auto start = Clock::now();
  for (int i = 0; i < count; ++i) played += ConsultBook(0) == BookOk;
  const double seconds = SecondsSince(start);
  std::printf("%-28s %d queries in %.3f s (%.1f us each), %d with a book move\n", "start position query", count,
              seconds, seconds * 1e6 / count, played);
}

}  // namespace

int main(int argc, char** argv) {
  std::string file;
  long long entries = 20000000;
  int lookups = 10000;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--entries") == 0 && i + 1 < argc) entries = std::atoll(argv[++i]);
    else if (std::strcmp(argv[i], "--lookups") == 0 && i + 1 < argc) lookups = std::atoi(argv[++i]);
    else file = argv[i];
  }
  const bool synthetic = file.empty();
  if (synthetic) {
    file = (std::filesystem::temp_directory_path() / ("polyglotbench." + std::to_string(getpid()) + ".bin")).string();
    const auto start = Clock::now();
    if (entries <= 0 || !WriteSyntheticBook(file, entries)) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      return 1;
    }
    std::printf("wrote a synthetic book of %lld entries (%lld MB) in %.1f s\n", entries,
                entries * PolyglotEntrySize >> 20, SecondsSince(start));
  }
  std::printf("book %s\n", file.c_str());

  const long residentBefore = MaxResidentKb();
  DropFromCache(file.c_str());
  TimeOpen("open, not cached:", file.c_str());
  const std::vector<Key64> keys = LookupKeys(lookups);
  ClosePolyglotBook();
  DropFromCache(file.c_str());
  OpenPolyglotBook(file.c_str());
  DropFromCache(file.c_str());  // the open's check read it all
  TimeLookups("lookups, not cached:", keys);
  TimeLookups("lookups, cached:", keys);
  ClosePolyglotBook();
  TimeOpen("open, cached:", file.c_str());
  std::printf("largest resident size %ld KB before opening, %ld KB after\n", residentBefore, MaxResidentKb());
  if (!synthetic) TimeStartQuery(lookups);
  ClosePolyglotBook();
  if (synthetic) std::remove(file.c_str());
  return 0;
}
