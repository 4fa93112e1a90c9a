#include "search/hash_size_commands.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "board/engine_state.h"
#include "search/transposition.h"

bool ParseWholeNumber(const char* text, long long* value) {
  if (text == nullptr) return false;
  char* end = nullptr;
  errno = 0;
  long long n = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || errno == ERANGE) return false;
  *value = n;
  return true;
}

std::int64_t SlotsForMegabytes(long long megabytes) {
  if (megabytes <= 0) return 0;
  // Beyond 2^20 MB (a terabyte) every request is far over the largest table
  // anyway; clamping first keeps the product inside 64 bits.
  constexpr long long Clamp = 1LL << 20;
  std::int64_t mb = megabytes > Clamp ? Clamp : megabytes;
  return mb * 1048576 / 48;
}

void SizeTableToMegabytes(long long megabytes) {
  // The megabytes cover the transposition table alone; the pawn tables
  // (32 KB per searching thread) and the program come on top.
  if (IsSet(EngineMode)) SetHashEntries(SlotsForMegabytes(megabytes));
  else SetHashSize(SlotsForMegabytes(megabytes));
}

void HashSizeCommand(const char* arg) {
  if (arg == nullptr || *arg == '\0') {
    std::printf("Current HashSize is %d slots\n", static_cast<int>(HashSize));
    return;
  }
  long long slots;
  if (!ParseWholeNumber(arg, &slots)) {
    std::printf("Hashsize out of Range or Invalid\n");
    return;
  }
  SetHashSize(slots);
  AllocateHashTables();
}

void MemoryCommand(const char* arg) {
  if (arg == nullptr) return;
  // Like atol: leading digits count, a text without them is 0. strtoll also
  // saturates where atol would overflow.
  long long megabytes = std::strtoll(arg, nullptr, 10);
  if (megabytes <= 0) return;
  SizeTableToMegabytes(megabytes);
  AllocateHashTables();
}
