// The opening book: file format, table, the query and its five choices, and
// the book commands. Every book here is written by the test itself into a
// fresh directory, with keys taken from real positions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "board/engine_state.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board_fixture.h"
#include "console_capture.h"
#include "book/book.h"
#include "frontend/commands.h"
#include "search/iterate.h"
#include "fresh_directory.h"

namespace {

// A record of a book file: the position after `move` and its counts.
struct Record {
  // The key comes first here but last in the file and in BookEntry, so records are written out
  // through RecordBytes, which puts the fields in file order.
  Key64 key;
  // Each count must lie in 0 to 65535, because RecordBytes keeps only its low two bytes.
  int wins, losses, draws;
};

// The ply-1 move of the current position whose coordinate text is `coord`.
Move LegalMove(const std::string& coord) {
  // The list of ply 1 runs from PlyList[1] up to PlyList[2], so setting the two equal empties it
  // before the generator appends. Each call replaces that list, and a caller that still needs the
  // old moves must have copied them.
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  RemoveIllegalMoves(1);
  for (Move m : MovesOfPly(1))
    if (MoveToCoord(m) == coord) return m;
  ADD_FAILURE() << "no legal move " << coord;
  return 0;
}

// The PositionKey after `coord` is played in the current position.
Key64 KeyAfter(const std::string& coord) {
  Move m = LegalMove(coord);
  // The side is saved because playing the move passes the turn. RetractMove takes the side to move
  // after the move, hence side ^ 1. The board ends as it began, so several KeyAfter calls can
  // stand in one list of records.
  const int side = Board.sideToMove;
  PlayMove(side, &m);
  const Key64 key = PositionKey;
  RetractMove(side ^ 1, &m);
  return key;
}

// The bytes are appended one at a time, so a zero byte is kept; building the string from a C
// string would end at the first zero.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// Nine bytes: the five-byte signature, then the count with its highest byte first. Shifts bind
// tighter than &, so count >> 16 & 255 takes the third byte from the bottom.
std::string Header(std::uint32_t count) {
  return Bytes({0x42, 0x23, 0x08, 0x15, 0x03, int(count >> 24), int(count >> 16 & 255), int(count >> 8 & 255),
                int(count & 255)});
}

// Fourteen bytes: three counts of two bytes and a key of eight, each with the high byte first. A
// count of 65000 becomes 0xFD 0xE8.
std::string RecordBytes(const Record& r) {
  std::string s = Bytes({r.wins >> 8, r.wins & 255, r.losses >> 8, r.losses & 255, r.draws >> 8, r.draws & 255});
  for (int shift = 56; shift >= 0; shift -= 8) s.push_back(static_cast<char>(r.key >> shift & 255));
  return s;
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the next line can read it. A file already there is replaced.
void WriteFile(const char* name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }

// book.dat with a header that tells the truth about its records.
void WriteBook(const std::vector<Record>& records) {
  std::string bytes = Header(static_cast<std::uint32_t>(records.size()));
  for (const Record& r : records) bytes += RecordBytes(r);
  WriteFile("book.dat", bytes);
}

struct Output {
  std::string out, err;
  int result;
};

// Runs one query and returns its result with both streams. `show` is 1 for a query that is asked
// to list and 0 for the engine's own query. The first call after UnloadBook also loads the book,
// so its output starts with the loading lines.
Output Consult(int show) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int result = ConsultBook(show);
  std::string out = testing::internal::GetCapturedStdout();
  return {out, testing::internal::GetCapturedStderr(), result};
}

// What the first query prints while loading book.dat from the current
// directory, up to the collision count.
std::string LoadLines(int collisions) {
  return "Looking for opening book in book.dat...\nRead opening book (book.dat)...\nLoading book from book.dat.\n" +
         std::to_string(collisions) + " hash collisions... ";
}

// Each test runs in a fresh directory with no book loaded and the start
// position on the board.
class Book : public testing::Test {
 protected:
  void SetUp() override {
    // The directory has to change first, because the search for a book starts with the relative
    // name book.dat. UnloadBook also clears the memory of an earlier failed search, without which
    // a book written by this test would not be looked for.
    directory_.Enter("tarvok_book");
    savedFlags_ = ModeFlags.load();
    ModeFlags.store(0);
    UnloadBook();
    BookChoice = PreferredBookMove;
    BookBreadth = 3;
    RootMove = 0;
    // KeyAfter works on the current board, so the position must be set before a test writes its
    // records.
    SetStartPosition();
  }

  void TearDown() override {
    UnloadBook();
    directory_.Leave();
    ModeFlags.store(savedFlags_);
  }

  FreshDirectory directory_;
  std::uint32_t savedFlags_ = 0;
};

}  // namespace

// Half the draws, rounded down, count as wins in the percentage, and half the wins, also rounded
// down, are added. For 3/1/0 that is 3 * 100 / 4 = 75 plus 1, giving 76; for 1/1/2 it is (1 + 1) *
// 100 / 4 = 50 plus 0.
TEST(BookScoreTest, SuccessPercentagePlusHalfTheWins) {
  struct Case {
    int wins, losses, draws, score;
  } cases[] = {
      {10, 0, 0, 105},  // 100% and five for the ten wins
      {1, 1, 2, 50},
      {0, 0, 0, 0},  // no games: no division by zero
      {0, 3, 1, 0},  // a lone draw counts nothing
      {3, 1, 0, 76},
      {0, 0, 5, 40},  // two of five draws count: 2 * 100 / 5
  };
  for (const Case& c : cases)
    EXPECT_EQ(BookScore(c.wins, c.losses, c.draws), c.score) << c.wins << "/" << c.losses << "/" << c.draws;
}

TEST(BookSizing, RoomForSixPercentMoreThanTwiceOver) {
  struct Case {
    std::uint32_t records;
    // The table has the smallest power of two above 2.12 times the records, and at least two
    // slots. One record needs 2.12 and gets 4 slots; 996148 need about 2111834, just over 2^21 =
    // 2097152, and so get 2^22.
    int bits;
  } cases[] = {{0, 1}, {1, 2}, {2, 3}, {1000, 12}, {996148, 22}};
  for (const Case& c : cases) EXPECT_EQ(BookTableBitsFor(c.records), c.bits) << c.records;
}

TEST_F(Book, FileIsBigEndianWithSignatureAndFourteenByteRecords) {
  // Every byte of the record differs from the others, so a swapped byte or field cannot go
  // unnoticed.
  const Record r{0x0102030405060708ull, 0x1122, 0x3344, 0x5566};
  {
    std::FILE* f = std::fopen("book.dat", "wb");
    ASSERT_TRUE(f);
    EXPECT_TRUE(WriteBookHeader(f, 0x01020304));
    EXPECT_TRUE(WriteBookRecord(f, {0x1122, 0x3344, 0x5566, r.key}));
    std::fclose(f);
  }
  // The raw bytes are compared before the file is read back with the book's own functions. A round
  // trip alone would also pass if writer and reader shared the same wrong byte order.
  std::ifstream in("book.dat", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, Header(0x01020304) + Bytes({0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 1, 2, 3, 4, 5, 6, 7, 8}));

  std::FILE* f = std::fopen("book.dat", "rb");
  ASSERT_TRUE(f);
  EXPECT_TRUE(ReadBookSignature(f));
  EXPECT_EQ(ReadBookRecordCount(f), 0x01020304u);
  BookEntry e{};
  ASSERT_TRUE(ReadBookRecord(f, &e));
  EXPECT_EQ(e.wins, 0x1122);
  EXPECT_EQ(e.losses, 0x3344);
  EXPECT_EQ(e.draws, 0x5566);
  EXPECT_EQ(e.key, r.key);
  EXPECT_FALSE(ReadBookRecord(f, &e));
  std::fclose(f);
}

TEST_F(Book, EmptyBookHasTwoSlotsAndNoMove) {
  WriteBook({});
  const Output o = Consult(1);
  // A book without positions still counts as loaded: the answer is BookNoMove, not BookNotFound,
  // and the search does not go on to the next place.
  EXPECT_EQ(o.result, BookNoMove);
  EXPECT_EQ(BookTableBits, 1);
  EXPECT_TRUE(BookLoaded);
  EXPECT_EQ(o.out, LoadLines(0) +
                       " Opening database: 0 book positions.\n"
                       " In this position, there is no book move.\n\n");
}

TEST_F(Book, EqualKeysAreMergedAndBothCounted) {
  const Key64 e4 = KeyAfter("e2e4");
  WriteBook({{e4, 3, 1, 2}, {KeyAfter("d2d4"), 1, 0, 0}, {e4, 4, 0, 1}});
  BookChoice = BestBookMove;
  const Output o = Consult(0);
  EXPECT_EQ(o.result, BookOk);
  // BookEntryCount is the number of records read, 3, while the table uses two slots because the e4
  // records share one. Their counts add up to 3 + 4 wins, 1 + 0 losses and 2 + 1 draws.
  EXPECT_EQ(BookEntryCount, 3);
  const BookEntry& slot = BookTable[ProbeBook(e4)];
  EXPECT_EQ(slot.key, e4);
  EXPECT_EQ(slot.wins, 7);
  EXPECT_EQ(slot.losses, 1);
  EXPECT_EQ(slot.draws, 3);
  int used = 0;
  for (std::size_t i = 0; i < BookTableSlots(); ++i) used += !IsEmptyBookEntry(BookTable[i]);
  EXPECT_EQ(used, 2);
}

TEST_F(Book, MergedCountsStopAtTheLargestTheFileCanHold) {
  const Key64 e4 = KeyAfter("e2e4");
  // The sums would be 66000 wins and 65536 losses, both past 16 bits, so they stop at 65535. The
  // draws add up normally to 2, which shows that each count is limited on its own.
  WriteBook({{e4, 65000, 65535, 1}, {e4, 1000, 1, 1}});
  Consult(0);
  const BookEntry& slot = BookTable[ProbeBook(e4)];
  EXPECT_EQ(slot.wins, 65535);
  EXPECT_EQ(slot.losses, 65535);
  EXPECT_EQ(slot.draws, 2);
}

TEST_F(Book, ProbeStepsThroughTheTableAndCountsOnlyWhenAsked) {
  // Three bits give eight slots. Reading an empty file sets up a table of that size with nothing
  // in it, so the test can place each record itself.
  BookTableBits = 3;
  std::FILE* empty = std::tmpfile();
  ASSERT_EQ(ReadBookTable(empty), BookOk);
  std::fclose(empty);
  // Both keys have home slot 5; the second steps by (0x18 >> 3) | 1 = 3.
  ASSERT_TRUE(AddBookRecord({1, 0, 0, 0x05}));
  ASSERT_TRUE(AddBookRecord({1, 0, 0, 0x1d}));
  EXPECT_EQ(ProbeBook(0x05), 5);
  EXPECT_EQ(ProbeBook(0x1d), 0);  // (5 + 3) mod 8
  // Adding the second key met the first one in slot 5, which is the one collision. The lookups
  // before and after this line take the same path and leave the number alone.
  EXPECT_EQ(BookCollisions, 1);
  ProbeBook(0x1d);
  EXPECT_EQ(BookCollisions, 1);
  // A table with no empty slot left says so rather than probing for ever.
  for (Key64 k = 0x100; BookEntryCount < 8; k += 0x100) ASSERT_TRUE(AddBookRecord({1, 0, 0, k}));
  EXPECT_EQ(ProbeBook(0x7777), -1);
  EXPECT_FALSE(AddBookRecord({1, 0, 0, 0x7777}));
}

TEST_F(Book, WrongSignatureIsReportedAndTheNextPlaceTried) {
  // Only the fifth byte differs from the signature that Header writes, so a near match must be
  // refused as well.
  WriteFile("book.dat", Bytes({0x42, 0x23, 0x08, 0x15, 0x04, 0, 0, 0, 0}));
  const Output o = Consult(0);
  EXPECT_EQ(o.result, BookNotFound);
  EXPECT_EQ(o.err, " File book.dat does not conform to the current format.\n Consider rebuilding it.\n\n");
  EXPECT_EQ(o.out.rfind(std::string("Looking for opening book in book.dat...\nRead opening book (book.dat)...\n") +
                            "Looking for opening book in " + BookSearchPath[1] + "...\n",
                        0),
            0u)
      << o.out;
  EXPECT_FALSE(BookLoaded);
}

TEST_F(Book, NoBookIsReportedOnceThenQueriesAreSilent) {
  const Output first = Consult(0);
  EXPECT_EQ(first.result, BookNotFound);
  std::string expected;
  for (const char* path : BookSearchPath) {
    // The first path lies in the test's own directory and is known to be empty. The others belong
    // to the machine, where an installed book would be found and make the expected output wrong,
    // so the test is skipped there.
    if (path != BookSearchPath[0] && access(path, F_OK) == 0) GTEST_SKIP() << "a book is installed at " << path;
    expected += std::string("Looking for opening book in ") + path + "...\n";
  }
  EXPECT_EQ(first.out, expected + " No book found.\n\n");
  WriteBook({});  // too late: the book is looked for once per run
  const Output later = Consult(1);
  EXPECT_EQ(later.result, BookNotFound);
  EXPECT_EQ(later.out, "");
}

TEST_F(Book, DamagedFilesLoadWhatTheyHold) {
  // Both keys lead to legal moves from the start, so a single surviving record is enough for
  // BookOk.
  const Record e4{KeyAfter("e2e4"), 2, 0, 0}, d4{KeyAfter("d2d4"), 1, 0, 0};
  struct Case {
    const char* what;
    std::string bytes;
    int entries, bits;
    std::string warning;  // on standard error, once: positions are lost
  } cases[] = {
      // A header claiming 2^31 records sizes the table for the records there.
      {"huge count", Header(0x80000000u) + RecordBytes(e4) + RecordBytes(d4), 2, BookTableBitsFor(2),
       "Warning: the book book.dat is cut short: it holds 2 of the 2147483648 positions its header counts\n"},
      {"count too small", Header(0) + RecordBytes(e4) + RecordBytes(d4), 2, BookTableBitsFor(2), ""},
      {"record cut short", Header(2) + RecordBytes(e4) + RecordBytes(d4).substr(0, 9), 1, BookTableBitsFor(1),
       "Warning: the book book.dat is cut short: it holds 1 of the 2 positions its header counts\n"},
      {"header cut short", Header(1).substr(0, 7), 0, 1,
       "Warning: the book book.dat is cut short: its header is incomplete\n"},
      {"signature only", Header(0).substr(0, 5), 0, 1,
       "Warning: the book book.dat is cut short: its header is incomplete\n"},
      {"whole", Header(2) + RecordBytes(e4) + RecordBytes(d4), 2, BookTableBitsFor(2), ""},
  };
  for (const Case& c : cases) {
    // A book is loaded once and then kept, so each case has to unload the previous one to have its
    // own file read.
    UnloadBook();
    WriteFile("book.dat", c.bytes);
    const Output o = Consult(0);
    EXPECT_EQ(o.err, c.warning) << c.what;
    EXPECT_TRUE(BookLoaded) << c.what;
    EXPECT_EQ(BookEntryCount, c.entries) << c.what;
    EXPECT_EQ(BookTableBits, c.bits) << c.what;
    EXPECT_EQ(o.result, c.entries ? BookOk : BookNoMove) << c.what;
  }
}

TEST_F(Book, ManyRecordsBehindAZeroCountAllLoad) {
  // Every position two plies deep: 400 records behind a header that claims
  // none. A table sized by the claim would have two slots.
  std::vector<Record> records;
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  RemoveIllegalMoves(1);
  // The moves are copied out because KeyAfter, called inside the loop, regenerates the list of ply
  // 1.
  const std::vector<Move> first = MovesOfPly(1);
  for (Move m : first) {
    Move played = m;
    PlayMove(White, &played);
    for (const char* reply : {"a7a6", "b7b6", "c7c6", "d7d6", "e7e6", "f7f6", "g7g6", "h7h6", "a7a5", "b7b5",
                              "c7c5", "d7d5", "e7e5", "f7f5", "g7g5", "h7h5", "b8a6", "b8c6", "g8f6", "g8h6"})
      records.push_back({KeyAfter(reply), 1, 0, 0});
    // Black is to move once White's move has been played, and RetractMove takes that side. Without
    // the retraction the next White move would be played from the wrong position.
    RetractMove(Black, &played);
  }
  std::string bytes = Header(0);
  for (const Record& r : records) bytes += RecordBytes(r);
  WriteFile("book.dat", bytes);
  Consult(0);
  // Twenty White moves with twenty replies each make 400 records. They need 848 slots by the
  // sizing rule, so the table has 1024.
  EXPECT_EQ(BookEntryCount, 400);
  EXPECT_EQ(BookTableBits, BookTableBitsFor(400));
}

// ---------------------------------------------------------------- choosing

namespace {

// From the start: 1. e4 scores 76, 1. d4 50 and 1. Nf3 0.
void WriteThreeMoveBook() {
  // The file order is neither the order of the scores nor that of the move list, so a choice that
  // merely followed the file would fail the tests.
  WriteBook({{KeyAfter("g1f3"), 0, 3, 1}, {KeyAfter("e2e4"), 3, 1, 0}, {KeyAfter("d2d4"), 1, 1, 2}});
}

}  // namespace

TEST_F(Book, BestAndWorstTakeTheTopAndBottomScore) {
  WriteThreeMoveBook();
  BookChoice = BestBookMove;
  EXPECT_EQ(Consult(0).result, BookOk);
  EXPECT_STREQ(MoveToCoord(RootMove), "e2e4");
  BookChoice = WorstBookMove;
  EXPECT_EQ(Consult(0).result, BookOk);
  EXPECT_STREQ(MoveToCoord(RootMove), "g1f3");
}

TEST_F(Book, PreferredNeverPicksAZeroScore) {
  WriteThreeMoveBook();
  // Loading comes first so that every seeded query below does the same work. With fixed seeds the
  // set of chosen moves is repeatable, and 200 of them leave room for both moves with a positive
  // score to turn up.
  Consult(0);  // load
  std::set<std::string> chosen;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    std::srand(seed);
    // The move is cleared each time so that one left by the previous seed cannot pass for a new
    // choice.
    RootMove = 0;
    ASSERT_EQ(Consult(0).result, BookOk);
    chosen.insert(MoveToCoord(RootMove));
  }
  EXPECT_EQ(chosen, (std::set<std::string>{"d2d4", "e2e4"}));
}

TEST_F(Book, PreferredKeepsToTheBreadth) {
  WriteThreeMoveBook();
  BookBreadth = 1;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::srand(seed);
    ASSERT_EQ(Consult(0).result, BookOk);
    EXPECT_STREQ(MoveToCoord(RootMove), "e2e4");
  }
  // A breadth of 0 leaves no candidates, so the query reports no move although the book has three
  // for this position.
  BookBreadth = 0;
  EXPECT_EQ(Consult(0).result, BookNoMove);
}

TEST_F(Book, PreferredWithOnlyZeroScoresHasNoMove) {
  WriteBook({{KeyAfter("g1f3"), 0, 3, 1}, {KeyAfter("e2e4"), 0, 0, 0}});
  RootMove = 0;
  EXPECT_EQ(Consult(0).result, BookNoMove);
  // A query that finds nothing to choose must leave RootMove as it was, not set it to a move with
  // a zero score.
  EXPECT_EQ(RootMove, 0);
}

TEST_F(Book, RandomNamesThePickCountedFromZero) {
  // Candidates in legal-move order: knight moves before pawn moves.
  WriteBook({{KeyAfter("e2e4"), 1, 1, 0}, {KeyAfter("g1f3"), 0, 0, 0}, {KeyAfter("d2d4"), 3, 1, 2}});
  BookChoice = AnyBookMove;
  Consult(0);  // load
  std::set<int> picks;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    std::srand(seed);
    // The test draws the number first and then seeds again, so that ConsultBook draws the same
    // one. This relies on the query calling std::rand once for its pick and reducing it modulo the
    // three candidates.
    const int r = std::rand() % 3;
    picks.insert(r);
    std::srand(seed);
    const Output o = Consult(0);
    ASSERT_EQ(o.result, BookOk);
    const char* coords[] = {"g1f3", "d2d4", "e2e4"};
    // The odds count a draw as a full success, unlike BookScore: for d4 with 3/1/2 they are (3 +
    // 2) * 100 / 6 = 83. A move without games has no odds and gets the text instead.
    const char* odds[] = {"p=NO EXPERIENCES\n", "B p=83\n", "B p=50\n"};
    EXPECT_STREQ(MoveToCoord(RootMove), coords[r]);
    const std::string tail = "\n(Random picked move #" + std::to_string(r) + " " + coords[r] + " from above list)\n" + odds[r];
    ASSERT_GE(o.out.size(), tail.size());
    EXPECT_EQ(o.out.substr(o.out.size() - tail.size()), tail);
  }
  // All three moves must come up, including Nf3 with its empty record: the random choice does not
  // leave out moves that score zero.
  EXPECT_EQ(picks.size(), 3u);
}

TEST_F(Book, OffListsWithoutChoosing) {
  WriteThreeMoveBook();
  BookChoice = NoBook;
  RootMove = 0;
  const Output o = Consult(1);
  // BookOk here says that book moves exist, not that one was chosen: RootMove stays 0.
  EXPECT_EQ(o.result, BookOk);
  EXPECT_EQ(RootMove, 0);
  EXPECT_NE(o.out.find(" In this position, there are 3 book moves:\n"), std::string::npos);
}

// ---------------------------------------------------------------- listing

TEST_F(Book, ListingShowsCountsFourToALine) {
  // Five book moves; the zero-count one shows 0 percent.
  WriteBook({{KeyAfter("e2e4"), 3, 1, 2}, {KeyAfter("d2d4"), 10, 0, 0}, {KeyAfter("g1f3"), 0, 0, 0},
             {KeyAfter("c2c4"), 0, 2, 2}, {KeyAfter("b1c3"), 1, 0, 1}});
  BookChoice = BestBookMove;
  const Output o = Consult(1);
  // The collision count depends on the keys, so it is read back after the query instead of being
  // fixed. The percentage counts a draw as half a win and is rounded: 3/1/2 gives 4 of 6, shown as
  // 67. It is padded to two places, which explains the space in "( 0/".
  EXPECT_EQ(o.out, LoadLines(BookCollisions) +
                       " Opening database: 5 book positions.\n"
                       " In this position, there are 5 book moves:\n"
                       " Nc3(75/1/0/1)  Nf3( 0/0/0/0)  c4(25/0/2/2)  d4(100/10/0/0) \n"
                       " e4(67/3/1/2)  \n \n");
}

TEST_F(Book, ListingOfOneMoveAndOfFour) {
  WriteBook({{KeyAfter("e2e4"), 1, 0, 0}});
  BookChoice = BestBookMove;
  EXPECT_EQ(Consult(1).out, LoadLines(0) +
                                " Opening database: 1 book positions.\n"
                                " In this position, there is one book move:\n"
                                " e4(100/1/0/0)  \n \n");
  // Without this the next query would answer from the one-move table still in memory.
  UnloadBook();
  WriteBook({{KeyAfter("e2e4"), 1, 0, 0}, {KeyAfter("d2d4"), 1, 0, 0}, {KeyAfter("c2c4"), 1, 0, 0},
             {KeyAfter("b2b3"), 1, 0, 0}});
  const std::string out = Consult(1).out;
  // The fourth move completes its line and the listing ends there. With one move, or five, the
  // unfinished line is closed by an extra " \n \n".
  EXPECT_EQ(out.substr(out.find(" In")), " In this position, there are 4 book moves:\n"
                                         " b3(100/1/0/0)  c4(100/1/0/0)  d4(100/1/0/0)  e4(100/1/0/0) \n");
}

TEST_F(Book, PreferredListsTheScoresBestFirst) {
  WriteThreeMoveBook();
  const std::string out = Consult(1).out;
  // The two lists use different figures. Nf3 with 0/3/1 shows 12 percent in the first, where its
  // draw counts half, but scores 0 in the second, where half of one draw rounds down to nothing.
  // For e4 the score is one above its 75 percent because of its three wins.
  EXPECT_EQ(out.substr(out.find(" In")), " In this position, there are 3 book moves:\n"
                                         " Nf3(12/0/3/1)  d4(50/1/1/2)  e4(75/3/1/0)  \n \n"
                                         " e4(76)  d4(50)  Nf3(0)  \n \n");
}

TEST_F(Book, EngineModeQueryIsSilentButBkIsNot) {
  WriteThreeMoveBook();
  SetMode(EngineMode);
  BookChoice = AnyBookMove;
  // This first query also loads the book, so the empty output covers the loading lines as well as
  // the listing and the random pick.
  const Output quiet = Consult(0);
  EXPECT_EQ(quiet.result, BookOk);
  EXPECT_EQ(quiet.out, "");
  BookChoice = PreferredBookMove;
  EXPECT_EQ(Consult(0).out, "");
  const std::string listed = Consult(1).out;
  EXPECT_EQ(listed.rfind(" Opening database: 3 book positions.\n", 0), 0u) << listed;
  EXPECT_NE(listed.find(" e4(76) "), std::string::npos);
}

TEST_F(Book, ListingGoesToTheLogAndTheChoiceToTheScreen) {
  WriteThreeMoveBook();
  // Loading beforehand keeps its messages out of both the screen and the log text compared below.
  Consult(0);  // load
  const ScreenAndLog preferred = PrintedWithLogFile([] { ConsultBook(0); });
  EXPECT_EQ(preferred.screen, " e4(76)  d4(50)  Nf3(0) ");
  EXPECT_EQ(preferred.log,
            " Opening database: 3 book positions.\n"
            " In this position, there are 3 book moves:\n"
            " Nf3(12/0/3/1)  d4(50/1/1/2)  e4(75/3/1/0)  \n \n"
            " \n \n");
  BookChoice = AnyBookMove;
  std::srand(7);
  const int r = std::rand() % 3;
  std::srand(7);
  const ScreenAndLog random = PrintedWithLogFile([] { ConsultBook(0); });
  EXPECT_EQ(random.screen.rfind("\n(Random picked move #" + std::to_string(r) + " ", 0), 0u) << random.screen;
  // The counterpart of the check on the screen text: the announcement of the pick must not be in
  // the log as well.
  EXPECT_EQ(random.log.find("Random"), std::string::npos);
}

TEST_F(Book, TooManyBookMovesStopsAtTheHundredAndFirst) {
  // 218 legal moves, every one of them into a book position.
  SetPosition("3Q4/1Q4Q1/4Q3/2Q4R/Q4Q2/3Q4/1Q4Rp/1K1BBNNk w - - 0 1");
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  RemoveIllegalMoves(1);
  // The copy is needed twice: KeyAfter rebuilds the list of ply 1 for each move, and the order is
  // used again at the end to name the expected choice. White has no pawns here, so no two moves
  // share a coordinate text through promotion.
  const std::vector<Move> moves = MovesOfPly(1);
  ASSERT_EQ(moves.size(), 218u);
  std::vector<Record> records;
  for (Move m : moves) records.push_back({KeyAfter(MoveToCoord(m)), 1, 0, 0});
  WriteBook(records);
  BookChoice = WorstBookMove;
  const Output o = Consult(1);
  EXPECT_EQ(o.result, BookOk);
  EXPECT_NE(o.out.find(" Too many matches in book.\n\n Opening database: 218 book positions.\n"
                       " In this position, there are 101 book moves:\n"),
            std::string::npos);
  // Index 100 is the 101st move. That the worst choice ends there shows that it takes the later of
  // two equal scores and that the moves past the limit were not considered.
  EXPECT_EQ(RootMove, moves[100]);  // all scores equal: the last of the 101 in list order
}

// ---------------------------------------------------------------- commands

TEST_F(Book, BookCommandSetsTheChoice) {
  struct Case {
    const char* word;
    int choice;
    const char* message;
  } cases[] = {
      {"on", PreferredBookMove, "book now on.\n"}, {"off", NoBook, "book now off.\n"},
      {"best", BestBookMove, "book now best.\n"},  {"worst", WorstBookMove, "book now worst.\n"},
      {"random", AnyBookMove, "book now random.\n"}, {"prefer", PreferredBookMove, "book now on.\n"},
  };
  SetMode(EngineMode);  // answered in every mode
  for (const Case& c : cases) {
    // An impossible value is set before each word, so a command that printed its message without
    // changing the choice would be caught.
    BookChoice = -1;
    EXPECT_EQ(Printed([&] { BookCommand(c.word, ""); }), c.message);
    EXPECT_EQ(BookChoice, c.choice) << c.word;
  }
  EXPECT_EQ(Printed([] {
              BookCommand("sideways", "");
              BookCommand("", "");
            }),
            "");
  // The last word of the table left the preferred choice in force. An unknown word and an empty
  // one must print nothing and keep it.
  EXPECT_EQ(BookChoice, PreferredBookMove);
}

TEST_F(Book, BookAddWithoutAFileExplainsItself) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Printed([] {
              BookCommand("add", "missing.pgn");
              BookCommand("add", "");
            }),
            "The syntax to add a new book is:\n\n\tbook add file.pgn\n");
  // A file that is not there is reported as such, not as a syntax error.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot open file missing.pgn: No such file or directory\n");
}

TEST_F(Book, RatingNarrowsThePreferredChoiceToTwo) {
  TypeLine("rating 2400 1800");
  // SetUp leaves the breadth at 3, so the 2 can only come from the command.
  EXPECT_EQ(BookBreadth, 2);
}

TEST_F(Book, BkListsThroughTheCommandTable) {
  WriteThreeMoveBook();
  Consult(0);  // load
  const std::string out = TypeLine("bk");
  EXPECT_EQ(out.rfind(" Opening database: 3 book positions.\n", 0), 0u) << out;
  // The command adds one newline of its own after the query's output, so the text ends with one
  // more than Consult(1) returns.
  const std::string end = " Nf3(0)  \n \n\n";  // the preferred list's end, then bk's newline
  EXPECT_EQ(out.substr(out.size() - end.size()), end) << out;
}

// Whatever the install prefix, the current directory comes first and
// Debian's two places come last, in this order; a prefix of its own adds
// its share/games/tarvokchess between them.
TEST(BookSearchPath, CurrentDirectoryFirstDebianPlacesLast) {
  const std::size_t n = std::size(BookSearchPath);
  // The size is asserted before any element is used, because n - 2 is an unsigned subtraction and
  // would wrap for a shorter list.
  ASSERT_GE(n, 3u);
  ASSERT_LE(n, 4u);
  EXPECT_STREQ(BookSearchPath[0], "book.dat");
  EXPECT_STREQ(BookSearchPath[n - 2], "/usr/share/games/tarvokchess/book.dat");
  EXPECT_STREQ(BookSearchPath[n - 1], "/usr/lib/games/tarvokchess/book.dat");
  if (n == 4) {
    EXPECT_TRUE(std::string(BookSearchPath[1]).ends_with("/share/games/tarvokchess/book.dat"));
  }
}
