// Finding the book file on the first query and loading it into the table.
#include <cstdio>

#include "board/engine_state.h"
#include "book/book.h"
#include "book/book_lookup.h"

namespace {

// The first file along the search path that opens and carries the
// signature, positioned just behind it; null when there is none.
std::FILE* OpenFirstBook(const char** name) {
  const bool talk = !IsSet(EngineMode);
  for (const char* path : BookSearchPath) {
    if (talk) std::fprintf(LogStream, "Looking for opening book in %s...\n", path);
    std::FILE* file = std::fopen(path, "rb");
    if (!file) continue;
    if (talk) std::fprintf(LogStream, "Read opening book (%s)...\n", path);
    if (!ReadBookSignature(file)) {
      std::fprintf(stderr, " File %s does not conform to the current format.\n Consider rebuilding it.\n\n", path);
      std::fclose(file);
      continue;
    }
    *name = path;
    return file;
  }
  return nullptr;
}

}  // namespace

int LoadBook(int show) {
  BookTried = true;
  const bool talk = !IsSet(EngineMode);
  const char* name = nullptr;
  std::FILE* file = OpenFirstBook(&name);
  if (!file) {
    if (talk || show != 0) std::fprintf(LogStream, " No book found.\n\n");
    return BookNotFound;
  }
  if (talk) std::fprintf(LogStream, "Loading book from %s.\n", name);
  const std::uint32_t claimed = ReadBookRecordCount(file);
  WarnIfBookCut(file, name, claimed);
  BookTableBits = BookTableBitsFor(BookRecordsToExpect(file, claimed));
  const int result = ReadBookTable(file);
  std::fclose(file);
  if (result != BookOk) return result;
  if (talk) std::fprintf(LogStream, "%d hash collisions... ", BookCollisions);
  return BookOk;
}
