#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "board/engine_state.h"
#include "console_capture.h"
#include "eval/pawn_hash.h"
#include "search/hash_size_commands.h"
#include "search/transposition.h"

namespace {


// The search resumes one character after the last match, so overlapping matches would count too.
// The message counted here cannot overlap itself.
int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// The pawn table has 512 entries, less than 1K, so the whole-number division prints 0K.
const std::string Pawn32 = "Pawn hash table: Entries=0K Size=32K\n";

// Every test starts without tables, unsized, outside engine mode, with no
// simulated memory shortage, and leaves the process that way.
class TranspositionTest : public testing::Test {
 protected:
  void SetUp() override {
    savedFlags = ModeFlags.load();
    savedKey = PositionKey;
    ClearMode(EngineMode);
    Reset();
  }
  void TearDown() override {
    Reset();
    ModeFlags.store(savedFlags);
    PositionKey = savedKey;
  }
  static void Reset() {
    FreeHashTables();
    ResetTransAllocationHooks();
    ResetSearchStatistics(MainSearch);
    PawnHashProbes = PawnHashHits = 0;
    HashSize = 0;
    SlotMask = 0;
    HashPairCount = 0;
  }
  // A table of `slots` entries per side, sizing messages swallowed.
  static void Allocate(std::int64_t slots) {
    Printed([&] {
      SetHashSize(slots);
      AllocateHashTables();
    });
  }

  // Probes the table; the entry's score and move land in `score` and `move`.
  int Probe(int colour, int depth, int ply) { return TtProbe(MainSearch.hash, colour, depth, ply, &score, &move); }

  // Both are overwritten by later probes, so a test checks them right after the probe it is
  // interested in.
  int score = 0;
  Move move = 0;
  std::uint32_t savedFlags = 0;
  Key64 savedKey = 0;
};

// ---- sizes ------------------------------------------------------------------

TEST_F(TranspositionTest, RequestsRoundDownToAPowerOfTwoBetweenTheLimits) {
  struct Case {
    std::int64_t request;
    std::uint32_t slots;
    bool overMax;
  };
  // Requests are held between 1024 and 2^26 slots and rounded down, so 3000 gives 2048. The
  // warning depends on the rounded value, not the request: 2^27 - 1 rounds to 2^26 and passes
  // silently, while 2^27 itself is reported.
  const Case cases[] = {
      {0, 1024, false},
      {500, 1024, false},
      {-5, 1024, false},
      {INT64_MIN, 1024, false},
      {1024, 1024, false},
      {2047, 1024, false},
      {3000, 2048, false},
      {1398101, 1048576, false},  // -M 64
      {1 << 26, 1 << 26, false},
      {(1 << 27) - 1, 1 << 26, false},
      {1 << 27, 1 << 26, true},  // would round to 2^27: over the largest table
      {(1 << 30) - 1, 1 << 26, true},
      {1 << 30, 1 << 26, true},
      {INT64_MAX, 1 << 26, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    std::string out = Printed([&] { SetHashSize(c.request); });
    std::string expected = c.overMax ? "Max hashsize exceeded\n" : "";
    expected += "Adjusting HashSize to " + std::to_string(c.slots) + " slots\n";
    EXPECT_EQ(out, expected);
    EXPECT_EQ(HashSize, c.slots);
    // With a power of two, slots - 1 has all the low bits set and can mask a key down to an index.
    EXPECT_EQ(SlotMask, c.slots - 1);
    // The pawn table keeps its 512 slots whatever size is requested.
    EXPECT_EQ(PawnSlotMask, 511u);
    EXPECT_EQ(TransTable[White], nullptr) << "sizing alone must not allocate";
  }
}

// Size covers both sides: 2 x 1024 entries of 24 bytes make 48K.
TEST_F(TranspositionTest, SmallestTableAllocationReportsBothTables) {
  std::string out = Printed([] {
    SetHashSize(0);
    AllocateHashTables();
  });
  EXPECT_EQ(out, "Adjusting HashSize to 1024 slots\nTransposition table:  Entries=1K Size=48K\n" + Pawn32);
  ASSERT_NE(TransTable[White], nullptr);
  ASSERT_NE(TransTable[Black], nullptr);
  ASSERT_NE(PawnHashTable[White], nullptr);
  ASSERT_NE(PawnHashTable[Black], nullptr);
  // Looks at both ends of the tables, slot 0 and the last slot, to see that new memory starts out
  // zeroed.
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(LoadEntry(TransTable[c][0]).flag, 0);
    EXPECT_EQ(LoadEntry(TransTable[c][1023]).key, 0u);
    EXPECT_EQ(PawnHashTable[c][511].key32, 0u);
  }
}

// The fixture leaves HashSize at 0, so allocation has to choose a size itself and takes the
// minimum.
TEST_F(TranspositionTest, AllocationSizesAnUnsizedTableFirst) {
  std::string out = Printed([] { AllocateHashTables(); });
  EXPECT_EQ(out, "Adjusting HashSize to 1024 slots\nTransposition table:  Entries=1K Size=48K\n" + Pawn32);
  EXPECT_EQ(HashSize, 1024u);
}

// Engine mode silences the report but not the work: 5000 is still rounded down to 4096.
TEST_F(TranspositionTest, EngineModePrintsNoSizes) {
  SetMode(EngineMode);
  EXPECT_EQ(Printed([] {
              SetHashSize(5000);
              AllocateHashTables();
            }),
            "");
  EXPECT_EQ(HashSize, 4096u);
  // The warning about an absurd request is not a size report; it stays.
  EXPECT_EQ(Printed([] { SetHashSize(std::int64_t{1} << 40); }), "Max hashsize exceeded\n");
}

TEST_F(TranspositionTest, ResizingReplacesTheTablesButKeepsThePawnTables) {
  Allocate(1024);
  // A marker written straight into the entry; it survives only if the pawn table is neither
  // replaced nor cleared.
  PawnHashTable[Black][7].score = 99;
  PawnHashEntry* pawns = PawnHashTable[Black];
  PositionKey = 0x5555;
  TtStore(MainSearch.hash, White, 4, 1, -100, 100, 10, 77);
  Allocate(2048);
  EXPECT_EQ(PawnHashTable[Black], pawns);
  EXPECT_EQ(PawnHashTable[Black][7].score, 99);
  EXPECT_EQ(Probe(White, 4, 1), HashMiss) << "a new table starts empty";
}

// ---- running short of memory ------------------------------------------------

TEST_F(TranspositionTest, FailedAllocationHalvesTheTableAndTriesAgain) {
  Printed([] { SetHashSize(4096); });
  // One failure is enough: the first request at 4096 slots fails and the retry at 2048 succeeds.
  // Both sides must end up at the halved size, since they share one HashSize and SlotMask.
  FailNextTransAllocations(1);
  std::string out = Printed([] { AllocateHashTables(); });
  EXPECT_EQ(out,
            "Not enough memory for transposition table, trying again.\n"
            "Adjusting HashSize to 2048 slots\n"
            "Transposition table:  Entries=2K Size=96K\n" +
                Pawn32);
  EXPECT_EQ(HashSize, 2048u);
  EXPECT_NE(TransTable[White], nullptr);
  EXPECT_NE(TransTable[Black], nullptr);
}

// The size cannot be halved below 1024, so the program exits. The statement runs in a child
// process, which in threadsafe style starts the test afresh, and EXPECT_EXIT matches the message
// against the child's stderr.
TEST_F(TranspositionTest, FailureAtTheSmallestSizeEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Printed([] { SetHashSize(1024); });
  EXPECT_EXIT(
      {
        FailNextTransAllocations(2);
        AllocateHashTables();
      },
      testing::ExitedWithCode(1), "Memory exhausted, goodbye, my friend.");
}

// ---- the hashsize and memory commands ---------------------------------------

TEST_F(TranspositionTest, HashsizeWithoutArgumentReportsTheSize) {
  // 3000 is rounded down first, so the report gives 2048, the size in use and not the one
  // requested.
  Allocate(3000);
  EXPECT_EQ(Printed([] { HashSizeCommand(""); }), "Current HashSize is 2048 slots\n");
  EXPECT_EQ(Printed([] { HashSizeCommand(nullptr); }), "Current HashSize is 2048 slots\n");
}

// A number below the minimum, even a negative one, is valid and is raised to 1024 slots. The
// second command leaves the size as it was but still allocates and reports again.
TEST_F(TranspositionTest, HashsizeWithANumberResizesAndReallocates) {
  Allocate(4096);
  EXPECT_EQ(Printed([] { HashSizeCommand("1000"); }),
            "Adjusting HashSize to 1024 slots\nTransposition table:  Entries=1K Size=48K\n" + Pawn32);
  EXPECT_EQ(HashSize, 1024u);
  EXPECT_EQ(Printed([] { HashSizeCommand("-7"); }),
            "Adjusting HashSize to 1024 slots\nTransposition table:  Entries=1K Size=48K\n" + Pawn32);
}

TEST_F(TranspositionTest, HashsizeRejectsAnythingButOneWholeNumber) {
  Allocate(2048);
  // The unchanged pointer shows that the argument is refused before the old table is given up.
  HashEntry* before = TransTable[White];
  // Covers trailing and leading letters, a sign without digits, a blank, two numbers, a fraction,
  // an exponent, hexadecimal, and values beyond 64 bits in both directions.
  for (const char* arg : {"12x", "x12", "-", "+", " ", "1 2", "1.5", "1e6", "0x400", "99999999999999999999",
                          "-99999999999999999999"}) {
    SCOPED_TRACE(arg);
    EXPECT_EQ(Printed([&] { HashSizeCommand(arg); }), "Hashsize out of Range or Invalid\n");
    EXPECT_EQ(HashSize, 2048u);
    EXPECT_EQ(TransTable[White], before);
  }
}

TEST_F(TranspositionTest, WholeNumberParserAcceptsTheConversionsWholeRange) {
  long long value = 0;
  EXPECT_TRUE(ParseWholeNumber("1000", &value));
  EXPECT_EQ(value, 1000);
  EXPECT_TRUE(ParseWholeNumber("-12", &value));
  EXPECT_EQ(value, -12);
  // The largest value is itself a legal number, so a result of LLONG_MAX alone must not be taken
  // for an overflow; one more is refused.
  EXPECT_TRUE(ParseWholeNumber("9223372036854775807", &value));
  EXPECT_EQ(value, LLONG_MAX);
  EXPECT_FALSE(ParseWholeNumber("9223372036854775808", &value));
  EXPECT_FALSE(ParseWholeNumber("", &value));
  EXPECT_FALSE(ParseWholeNumber(nullptr, &value));
}

// A slot costs 48 bytes, one 24-byte entry for each side. 64 MB is 67108864 bytes, and divided by
// 48 that gives 1398101 with the remainder dropped.
TEST_F(TranspositionTest, MegabytesConvertIn64BitsWithoutWrapping) {
  EXPECT_EQ(SlotsForMegabytes(64), 1398101);
  EXPECT_EQ(SlotsForMegabytes(1), 21845);
  EXPECT_EQ(SlotsForMegabytes(2048), 44739242);  // where a 32-bit product would turn negative
  EXPECT_EQ(SlotsForMegabytes(0), 0);
  EXPECT_EQ(SlotsForMegabytes(-5), 0);
  // The result must stay large enough for SetHashSize to warn and cap it; a wrapped product could
  // look like a small or negative request.
  EXPECT_GE(SlotsForMegabytes(LLONG_MAX), std::int64_t{1} << 30) << "huge counts must stay huge";
}

TEST_F(TranspositionTest, MemorySizesTheTableFromMegabytes) {
  Allocate(1024);
  // 1 MB makes 21845 slots, rounded down to 16384. The two tables then take 768K, within the
  // megabyte asked for.
  EXPECT_EQ(Printed([] { MemoryCommand("1"); }),
            "Adjusting HashSize to 16384 slots\nTransposition table:  Entries=16K Size=768K\n" + Pawn32);
  // Read like atol: the leading digits count.
  Printed([] { MemoryCommand("2MB"); });
  EXPECT_EQ(HashSize, 32768u);
}

// Unlike hashsize, which turns -7 into the smallest table, memory does nothing for such counts and
// prints no message. Text without leading digits reads as 0 and is treated the same way.
TEST_F(TranspositionTest, MemoryIgnoresCountsThatAreNotPositive) {
  Allocate(2048);
  HashEntry* before = TransTable[White];
  for (const char* arg : {"0", "-3", "abc", "", "-99999999999999999999"}) {
    SCOPED_TRACE(arg);
    EXPECT_EQ(Printed([&] { MemoryCommand(arg); }), "");
    EXPECT_EQ(HashSize, 2048u);
    EXPECT_EQ(TransTable[White], before);
  }
  EXPECT_EQ(Printed([] { MemoryCommand(nullptr); }), "");
}

// Under an engine protocol (a GUI's Hash, xboard's memory) the megabytes
// get the largest table that fits in them, short of the request by less
// than one entry in each half; at the prompt, the power of two below, as
// the size report there has always said.
TEST_F(TranspositionTest, MegabytesFillTheRequestUnderAnEngineProtocol) {
  struct Case {
    long long megabytes;
    bool engine;
    std::uint32_t entries;
  };
  const Case cases[] = {
      {1, true, 21845},   {16, true, 349525},   {64, true, 1398101},     {100, true, 2184533},
      {1000, true, 21845333}, {64, false, 1u << 20}, {100000, true, MaxHashSize},
  };
  constexpr std::uint64_t EntryBytes = 2 * sizeof(HashEntry);  // an entry in each half
  for (const Case& c : cases) {
    SCOPED_TRACE(c.megabytes);
    if (c.engine) SetMode(EngineMode);
    else ClearMode(EngineMode);
    Printed([&] { SizeTableToMegabytes(c.megabytes); });
    EXPECT_EQ(HashSize, c.entries);
    const std::uint64_t asked = static_cast<std::uint64_t>(c.megabytes) << 20;
    const std::uint64_t bytes = std::uint64_t{HashSize} * 2 * sizeof(HashEntry);
    EXPECT_LE(bytes, asked);
    if (c.engine && c.entries != MaxHashSize) {
      EXPECT_LT(asked - bytes, EntryBytes);
    }
  }
  SetMode(EngineMode);
  EXPECT_EQ(Printed([] { MemoryCommand("64"); }), "");
  EXPECT_EQ(HashSize, 1398101u);
  ASSERT_NE(TransTable[White], nullptr);
}

// On a machine whose memory runs out above 64 KB per table, absurd requests
// ask for the largest table once and then fall back by halves; nothing ever
// asks for more than the largest table.
TEST_F(TranspositionTest, HugeRequestsAreCappedAndFallBackByHalves) {
  Allocate(1024);
  struct Case {
    const char* what;
    void (*command)(const char*);
    const char* arg;
    bool overMax;
  };
  const Case cases[] = {
      {"memory beyond 64-bit bytes", MemoryCommand, "99999999999999999999", true},
      {"memory beyond 32-bit bytes", MemoryCommand, "4096", false},  // 89478485 slots: rounds to the largest
      {"hashsize of the largest long", HashSizeCommand, "9223372036854775807", true},
      {"hashsize just below the refusal", HashSizeCommand, "1073741823", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the largest request recorded for the previous case, so the check below sees this case
    // alone.
    ResetTransAllocationHooks();
    // The limit applies to one side's table: 4096 entries need 96K and fail, 2048 need 48K and
    // fit. The sizes from 2^26 down to 2^12 therefore fail, which makes 15 messages.
    LimitTransAllocations(64 * 1024);
    std::string out = Printed([&] { c.command(c.arg); });
    std::string head = c.overMax ? "Max hashsize exceeded\n" : "";
    head += "Adjusting HashSize to 67108864 slots\n";
    // rfind with position 0 can match only at the start, so this tests that the output begins with
    // head.
    EXPECT_EQ(out.rfind(head, 0), 0u) << out;
    EXPECT_EQ(Count(out, "Not enough memory for transposition table, trying again.\n"), 15);  // 2^26 -> 2^11
    EXPECT_NE(out.find("Transposition table:  Entries=2K Size=96K\n"), std::string::npos);
    EXPECT_EQ(HashSize, 2048u);
    EXPECT_EQ(LargestTransRequest(), std::size_t{MaxHashSize} * sizeof(HashEntry));
    ASSERT_NE(TransTable[White], nullptr);
    ASSERT_NE(TransTable[Black], nullptr);
  }
}

// ---- store and probe --------------------------------------------------------

constexpr Key64 KeyA = 0x9e3779b97f4a7c14ull;  // even: KeyA and KeyA ^ 1 share a pair
// The lowest bit only tells the two entries of a pair apart, so flipping it gives another position
// that competes for the same pair.
constexpr Key64 KeyB = KeyA ^ 1;
// The low ten bits, which a 1024-slot table uses, are the same as in KeyA. Only the full key
// stored in the entry tells the two positions apart.
constexpr Key64 KeyC = KeyA + 4096;  // beyond every mask bit of a 1024-slot table

// A table of any size, odd ones too, maps every key onto a pair inside it
// (an even first entry), spreads the keys evenly over its pairs, and stores
// and finds positions as a power-of-two table does; a power of two is still
// indexed by the key's low bits, whichever way it was sized.
TEST_F(TranspositionTest, TablesOfAnySizeHoldEveryKeyInside) {
  Printed([] {
    SetHashEntries(3001);
    AllocateHashTables();
  });
  ASSERT_EQ(HashSize, 3001u);
  ASSERT_EQ(HashPairCount, 1500u);
  std::vector<int> perPair(1500);
  std::mt19937_64 random(7);
  for (int i = 0; i < 150000; ++i) {
    const std::uint64_t at = PairIndex(random());
    ASSERT_LT(at + 1, HashSize);
    ASSERT_EQ(at % 2, 0u);
    ++perPair[at / 2];
  }
  // 100 keys a pair on average; an uneven mapping leaves some far off.
  EXPECT_GT(*std::min_element(perPair.begin(), perPair.end()), 50);
  EXPECT_LT(*std::max_element(perPair.begin(), perPair.end()), 150);

  PositionKey = KeyA;
  TtStore(MainSearch.hash, White, 3, 1, -50, 50, 20, 1234);
  EXPECT_EQ(Probe(White, 3, 1), ExactScore);
  EXPECT_EQ(move, 1234);
  EXPECT_EQ(Probe(Black, 3, 1), HashMiss);
  EXPECT_EQ(FindPvMove(White, 1, 20, &move), 1);

  Printed([] { SetHashEntries(4096); });
  EXPECT_EQ(HashPairCount, 0u);
  EXPECT_EQ(PairIndex(KeyC), KeyC & 4095 & ~std::uint64_t{1});
}

TEST_F(TranspositionTest, ProbeFindsWhatWasStoredForThatSideOnly) {
  Allocate(1024);
  PositionKey = KeyA;
  EXPECT_EQ(Probe(White, 3, 1), HashMiss);
  TtStore(MainSearch.hash, White, 3, 1, -50, 50, 20, 1234);
  EXPECT_EQ(Probe(White, 3, 1), ExactScore);
  EXPECT_EQ(score, 20);
  EXPECT_EQ(move, 1234);
  EXPECT_EQ(Probe(White, 2, 1), ExactScore) << "a deeper result serves a shallower search";
  EXPECT_EQ(Probe(Black, 3, 1), HashMiss);
  PositionKey = KeyC;
  EXPECT_EQ(Probe(White, 3, 1), HashMiss) << "same pair, other position";
  // Five probes in all; the two answered from the entry, at depths 3 and 2, are the hits.
  EXPECT_EQ(MainSearch.hash.probes, 5);
  EXPECT_EQ(MainSearch.hash.hits, 2);
  EXPECT_EQ(MainSearch.hash.stores, 1);
}

TEST_F(TranspositionTest, ShallowEntryGivesOnlyItsMove) {
  Allocate(1024);
  PositionKey = KeyA;
  TtStore(MainSearch.hash, Black, 2, 1, -50, 50, 20, 555);
  // A depth 2 result cannot answer a depth 3 search, but its move is still handed back for the
  // search to use.
  EXPECT_EQ(Probe(Black, 3, 1), TooShallow);
  EXPECT_EQ(move, 555);
}

TEST_F(TranspositionTest, BoundTypeFollowsTheWindow) {
  Allocate(1024);
  PositionKey = KeyA;
  struct Case {
    int score;
    int flag;
  };
  // window (-50, 50)
  for (const Case& c : {Case{-80, UpperBound}, Case{-50, UpperBound}, Case{-49, ExactScore}, Case{49, ExactScore},
                        Case{50, LowerBound}, Case{300, LowerBound}}) {
    SCOPED_TRACE(c.score);
    // The depth stays at 4, so a store as deep as the one before must replace it, and the probe
    // must see the newest score.
    TtStore(MainSearch.hash, White, 4, 1, -50, 50, c.score, 9);
    EXPECT_EQ(Probe(White, 4, 1), c.flag);
    EXPECT_EQ(score, c.score);
  }
}

TEST_F(TranspositionTest, FirstEntryKeepsTheDeeperResult) {
  Allocate(1024);
  PositionKey = KeyA;
  // HashPair depends on the current PositionKey. The pointer stays right for the whole test
  // because KeyA, KeyB and KeyC share this pair.
  HashEntry* pair = HashPair(White);
  TtStore(MainSearch.hash, White, 5, 1, -50, 50, 10, 101);

  PositionKey = KeyB;  // shallower: into the second entry, first untouched
  TtStore(MainSearch.hash, White, 3, 1, -50, 50, 20, 202);
  EXPECT_EQ(LoadEntry(pair[0]).key, KeyA);
  EXPECT_EQ(LoadEntry(pair[0]).move, 101);
  EXPECT_EQ(LoadEntry(pair[1]).key, KeyB);
  EXPECT_EQ(LoadEntry(pair[1]).move, 202);
  // The second entry was empty, so nothing was lost. A collision is counted when a store drops
  // another position's entry.
  EXPECT_EQ(MainSearch.hash.collisions, 0);

  PositionKey = KeyC;  // as deep: takes the first entry and pushes it down
  TtStore(MainSearch.hash, White, 5, 1, -50, 50, 30, 303);
  EXPECT_EQ(LoadEntry(pair[0]).key, KeyC);
  EXPECT_EQ(LoadEntry(pair[0]).move, 303);
  EXPECT_EQ(LoadEntry(pair[1]).key, KeyA);
  EXPECT_EQ(LoadEntry(pair[1]).move, 101);
  EXPECT_EQ(LoadEntry(pair[1]).depth, 5);
  // KeyA moved down and survived; KeyB was the one dropped.
  EXPECT_EQ(MainSearch.hash.collisions, 1);

  // The second entry gives way whatever its depth: this depth 1 result displaces KeyA's depth 5
  // one.
  PositionKey = KeyB;  // shallower again: replaces the second entry
  TtStore(MainSearch.hash, White, 1, 1, -50, 50, 40, 404);
  EXPECT_EQ(LoadEntry(pair[0]).key, KeyC);
  EXPECT_EQ(LoadEntry(pair[1]).key, KeyB);
  EXPECT_EQ(MainSearch.hash.collisions, 2);
  EXPECT_EQ(MainSearch.hash.stores, 4);

  PositionKey = KeyA;
  EXPECT_EQ(Probe(White, 5, 1), HashMiss) << "pushed out by the last store";
  PositionKey = KeyB;
  EXPECT_EQ(Probe(White, 1, 1), ExactScore);
  EXPECT_EQ(move, 404);
}

// A mate score counts plies from the root, so it has to be shifted when the position is reached at
// another ply. Stored at ply 5, 32759 means mate five plies on; read at ply 7, the same distance
// gives 32757. Scores of 32512 either way are below the mate range and come back unchanged.
TEST_F(TranspositionTest, MateScoresAreKeptRelativeToTheStoringNode) {
  Allocate(1024);
  constexpr int MateAtPly10 = 32769 - 10;
  struct Case {
    int stored;
    int readAtPly7;
  };
  for (const Case& c : {Case{MateAtPly10, MateAtPly10 - 2}, Case{-MateAtPly10, -MateAtPly10 + 2},
                        Case{32512, 32512}, Case{-32512, -32512}}) {
    SCOPED_TRACE(c.stored);
    PositionKey = KeyA;
    // The window is wide enough to make all these scores exact rather than bounds.
    TtStore(MainSearch.hash, White, 4, 5, -32767, 32767, c.stored, 11);
    EXPECT_EQ(Probe(White, 4, 7), ExactScore);
    EXPECT_EQ(score, c.readAtPly7);
  }
  // A mate holds at any depth: even a shallow entry gives its mate score.
  PositionKey = KeyC;
  TtStore(MainSearch.hash, White, 2, 5, -32767, 32767, MateAtPly10, 11);
  EXPECT_EQ(Probe(White, 9, 7), ExactScore);
  EXPECT_EQ(score, MateAtPly10 - 2);
}

TEST_F(TranspositionTest, QuiescenceEntryIsReportedAsSuch) {
  Allocate(1024);
  PositionKey = KeyA;
  // Depth 0 marks a quiescence result. It is reported as such even to a depth 0 probe and though
  // its score lies inside the window.
  TtStore(MainSearch.hash, White, 0, 6, -50, 50, 20, 777);
  for (int depth : {1, 0, 8}) EXPECT_EQ(Probe(White, depth, 6), QuiescenceEntry);
  EXPECT_EQ(LoadEntry(HashPair(White)[0]).flag, QuiescenceEntry);

  TtStore(MainSearch.hash, White, 2, 6, -50, 50, 25, 888);  // a real search of the same position takes the lead
  EXPECT_EQ(Probe(White, 2, 6), ExactScore);
  EXPECT_EQ(move, 888);
}

TEST_F(TranspositionTest, PrincipalVariationIsFollowedThroughTheTable) {
  Allocate(1024);
  // Root score 37 for White. Ply 2 is Black's node (score -37 for Black),
  // ply 3 White's again; a side line with another score must not be taken.
  constexpr Key64 AfterFirst = 0x1111111111111110ull, AfterSecond = 0x2222222222222220ull;
  // FindPvMove takes the root score from White's side. At Black's ply 2 it must look for the
  // negated value, so 37 matches the stored -37.
  PositionKey = AfterFirst;
  TtStore(MainSearch.hash, Black, 4, 2, -100, 100, -37, 21);
  TtStore(MainSearch.hash, Black, 2, 2, -100, 100, 5, 22);  // second entry, wrong score
  PositionKey = AfterSecond ^ 1;           // occupies the first entry of the next pair
  TtStore(MainSearch.hash, White, 6, 3, -100, 100, 90, 31);
  PositionKey = AfterSecond;
  // The line's move now sits in the second entry behind another position, so the lookup has to
  // check both entries of the pair.
  TtStore(MainSearch.hash, White, 3, 3, -100, 100, 37, 32);  // shallower: second entry

  PositionKey = AfterFirst;
  EXPECT_EQ(FindPvMove(Black, 2, 37, &move), 1);
  EXPECT_EQ(move, 21);
  PositionKey = AfterSecond;
  EXPECT_EQ(FindPvMove(White, 3, 37, &move), 1);
  EXPECT_EQ(move, 32);
  // The key matches but the score does not, so the entry is not part of the line.
  EXPECT_EQ(FindPvMove(White, 3, 38, &move), 0);
  EXPECT_EQ(FindPvMove(Black, 3, 37, &move), 0);

  // A mate in 5 plies for White, seen from Black's node at ply 2.
  constexpr int Mate = 32769 - 5;
  // Adding 4096 keeps the pair but changes the position. At depth 3 this goes into the second
  // entry, behind the depth 4 one. Its mate score must be converted for ply 2 before it is
  // compared.
  PositionKey = AfterFirst + 4096;
  TtStore(MainSearch.hash, Black, 3, 2, -32767, 32767, -Mate, 41);
  EXPECT_EQ(FindPvMove(Black, 2, Mate, &move), 1);
  EXPECT_EQ(move, 41);
  EXPECT_EQ(MainSearch.hash.probes, 0) << "walking the line is not a probe";
}

TEST_F(TranspositionTest, ClearingEmptiesBothKindsOfTable) {
  Allocate(2048);
  PositionKey = KeyA;
  TtStore(MainSearch.hash, White, 3, 1, -50, 50, 20, 1);
  TtStore(MainSearch.hash, Black, 3, 1, -50, 50, 20, 1);
  // Entries are written directly, one of them in the last slot, so clearing has to reach the end
  // of the pawn table.
  PawnHashTable[White][3] = PawnHashEntry{7, 1, 2, 3, 4};
  PawnHashTable[Black][511].phase = 8;
  ClearTransTables();
  ClearPawnTables();
  EXPECT_EQ(Probe(White, 3, 1), HashMiss);
  EXPECT_EQ(Probe(Black, 3, 1), HashMiss);
  EXPECT_EQ(PawnHashTable[White][3].key32, 0u);
  EXPECT_EQ(PawnHashTable[White][3].passed, 0u);
  EXPECT_EQ(PawnHashTable[Black][511].phase, 0);
}

TEST_F(TranspositionTest, ClearingBeforeTheResizedTableExistsStaysInBounds) {
  Allocate(1024);
  // HashSize and SlotMask already describe the new size while the tables still have 1024 entries.
  // Allocation therefore has to come before the next store or probe.
  Printed([] { SetHashSize(1 << 20); });  // sized, not yet allocated
  ClearTransTables();                      // must clear 1024 entries, not 2^20
  EXPECT_EQ(LoadEntry(TransTable[White][1023]).flag, 0);
}

// The divisor is the count plus one, which avoids dividing by zero when nothing has been counted.
// So 3 hits in 9 probes give 300 / 10 = 30, 1 collision in 4 stores gives 100 / 5 = 20, and 90
// pawn hits in 99 probes give 90.
TEST_F(TranspositionTest, StatisticsPercentages) {
  MainSearch.hash.probes = 9;
  MainSearch.hash.hits = 3;
  MainSearch.hash.stores = 4;
  MainSearch.hash.collisions = 1;
  PawnHashProbes = 99;
  PawnHashHits = 90;
  EXPECT_EQ(HashSuccessPercent(MainSearch.hash), 30);
  EXPECT_EQ(HashCollisionPercent(MainSearch.hash), 20);
  EXPECT_EQ(PawnHitPercent(), 90);
  ResetSearchStatistics(MainSearch);
  EXPECT_EQ(HashSuccessPercent(MainSearch.hash), 0);
  EXPECT_EQ(MainSearch.hash.probes + MainSearch.hash.hits + MainSearch.hash.stores + MainSearch.hash.collisions, 0);
}

}  // namespace
