// Sizing, allocation and clearing of the transposition and pawn hash tables.
#include "search/transposition.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

#include "board/engine_state.h"
#include "eval/pawn_hash.h"

namespace {

// Requests from this size on are refused outright.
constexpr std::int64_t AbsurdRequest = std::int64_t{1} << 30;

struct AllocationHooks {
  int failNext = 0;
  std::size_t limitBytes = 0;
  std::size_t largestRequest = 0;
};
AllocationHooks Hooks;

// Entries per table as allocated; HashSize may already name the next size.
std::size_t AllocatedEntries = 0;

// The search reads the tables at random all over. On the usual 4 KiB pages
// nearly every probe would also miss the processor's cache of address
// translations, and the walk through the page tables would cost as much as
// fetching the entry. So each table is mapped from the system on a 2 MiB
// boundary and, where the system offers it (Linux's transparent huge
// pages), asked to be backed by pages of that size.
constexpr std::uintptr_t LargePage = std::uintptr_t{1} << 21;

// The mapping ends with the table's last small page, not at the next 2 MiB:
// a huge page is only ever put where a whole one fits, so the tail of a
// table of any size takes small pages and the memory used stays within the
// table's own size, which a front end's Hash request caps.
constexpr std::size_t SmallPage = 4096;
std::size_t MappedLength(std::size_t bytes) { return (bytes + SmallPage - 1) & ~(SmallPage - 1); }

// The mapped length of each table, for giving it back.
std::size_t TableLength[2] = {0, 0};

// A zero-filled block of `length` bytes (a multiple of LargePage) starting
// on a LargePage boundary, or nullptr. Mapped memory comes zeroed and is
// not touched until used.
void* MapAligned(std::size_t length) {
  void* block = mmap(nullptr, length + LargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return nullptr;
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t aligned = (start + LargePage - 1) & ~(LargePage - 1);
  // The parts before and after the aligned block go back at once.
  if (aligned > start) munmap(block, aligned - start);
  if (start + LargePage > aligned) munmap(reinterpret_cast<void*>(aligned + length), start + LargePage - aligned);
#ifdef MADV_HUGEPAGE
  madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(aligned);
}

HashEntry* AllocateTransTable(int colour, std::size_t entries) {
  std::size_t bytes = entries * sizeof(HashEntry);
  if (bytes > Hooks.largestRequest) Hooks.largestRequest = bytes;
  if (Hooks.failNext > 0) {
    --Hooks.failNext;
    return nullptr;
  }
  if (Hooks.limitBytes != 0 && bytes > Hooks.limitBytes) return nullptr;
  const std::size_t length = MappedLength(bytes);
  void* table = MapAligned(length);
  if (table != nullptr) TableLength[colour] = length;
  return static_cast<HashEntry*>(table);
}

void FreeTransTables() {
  for (int colour = White; colour <= Black; ++colour) {
    if (TransTable[colour] != nullptr) munmap(TransTable[colour], TableLength[colour]);
    TransTable[colour] = nullptr;
    TableLength[colour] = 0;
  }
  AllocatedEntries = 0;
}

// The largest power of two not above n, for 1 <= n < 2^63.
std::uint64_t PowerOfTwoFloor(std::uint64_t n) {
  std::uint64_t mask = n >> 1;
  for (int shift = 1; shift < 64; shift <<= 1) mask |= mask >> shift;
  return mask + 1;
}

}  // namespace

void SetHashSize(std::int64_t requested, bool report) {
  const std::int64_t n = requested < MinHashSize ? MinHashSize : requested;
  // The table never grows beyond MaxHashSize slots: requests that would round
  // above it are absurd for this program and get the largest table instead.
  if (n >= AbsurdRequest || PowerOfTwoFloor(static_cast<std::uint64_t>(n)) > MaxHashSize) {
    std::printf("Max hashsize exceeded\n");
    SetHashEntries(MaxHashSize, report);
  } else {
    SetHashEntries(static_cast<std::int64_t>(PowerOfTwoFloor(static_cast<std::uint64_t>(n))), report);
  }
}

void SetHashEntries(std::int64_t requested, bool report) {
  std::int64_t n = requested < MinHashSize ? MinHashSize : requested;
  if (n > MaxHashSize) n = MaxHashSize;
  HashSize = static_cast<std::uint32_t>(n);
  const bool powerOfTwo = (HashSize & (HashSize - 1)) == 0;
  SlotMask = powerOfTwo ? HashSize - 1 : 0;
  HashPairCount = powerOfTwo ? 0 : HashSize / 2;
  if (report && !IsSet(EngineMode)) std::printf("Adjusting HashSize to %d slots\n", static_cast<int>(HashSize));
  PawnSlotMask = PawnHashEntries - 1;
}

void AllocateHashTables(bool report) {
  if (HashSize == 0) SetHashSize(0, report);
  for (;;) {
    FreeTransTables();
    TransTable[White] = AllocateTransTable(White, HashSize);
    TransTable[Black] = AllocateTransTable(Black, HashSize);
    if (TransTable[White] != nullptr && TransTable[Black] != nullptr) {
      AllocatedEntries = HashSize;
      TransTablesWritten.store(false, std::memory_order_relaxed);  // mapped memory comes zeroed
      break;
    }
    // Under an engine protocol the front end reads every line; the size
    // the table ends up with is reported there instead.
    if (!IsSet(EngineMode)) std::printf("Not enough memory for transposition table, trying again.\n");
    if (HashSize <= MinHashSize) {
      FreeTransTables();
      std::fprintf(stderr, "Memory exhausted, goodbye, my friend.\n");
      std::exit(1);
    }
    // A table sized to megabytes stays one: half of what was asked.
    if (HashPairCount != 0) SetHashEntries(HashSize / 2, report);
    else SetHashSize(HashSize / 2, report);
  }
  if (report && !IsSet(EngineMode))
    std::printf("Transposition table:  Entries=%dK Size=%dK\n", static_cast<int>(HashSize / 1024),
                static_cast<int>(std::uint64_t{HashSize} * 2 * sizeof(HashEntry) / 1024));

  // The pawn tables have a fixed size: made once, kept across resizes.
  if (!AllocatePawnTables()) {
    std::printf("Not enough memory for pawn table, goodbye.\n");
    std::exit(1);
  }
  if (report && !IsSet(EngineMode))
    std::printf("Pawn hash table: Entries=%dK Size=%dK\n", PawnHashEntries / 1024,
                static_cast<int>(2 * PawnTableBytes / 1024));
}

bool AllocatePawnTables() {
  for (PawnHashEntry*& table : PawnHashTable) {
    if (table != nullptr) continue;
    table = static_cast<PawnHashEntry*>(std::calloc(PawnHashEntries, sizeof(PawnHashEntry)));
    if (table == nullptr) return false;
  }
  return true;
}

void FreePawnTables() {
  for (PawnHashEntry*& table : PawnHashTable) {
    std::free(table);
    table = nullptr;
  }
}

void FreeHashTables() {
  FreeTransTables();
  FreePawnTables();
}

void ClearTransTables() {
  if (!TransTablesWritten.load(std::memory_order_relaxed)) return;  // nothing to empty
  // Marked empty first: a store that came while emptying marks it again.
  TransTablesWritten.store(false, std::memory_order_relaxed);
  for (HashEntry* table : TransTable)
    if (table != nullptr) std::memset(static_cast<void*>(table), 0, AllocatedEntries * sizeof(HashEntry));
}

void ClearPawnTables() {
  for (PawnHashEntry* table : PawnHashTable)
    if (table != nullptr) std::memset(static_cast<void*>(table), 0, PawnTableBytes);
}

void FailNextTransAllocations(int count) { Hooks.failNext = count; }
void LimitTransAllocations(std::size_t bytes) { Hooks.limitBytes = bytes; }
std::size_t LargestTransRequest() { return Hooks.largestRequest; }
void ResetTransAllocationHooks() { Hooks = AllocationHooks{}; }
