// The book builder: which positions of which games are counted, with what,
// and how book.dat is read, extended and written back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "board/keys.h"
#include "board/makemove.h"
#include "book/book_builder.h"
#include "console_capture.h"
#include "notation/san.h"
#include "pgn_fixture.h"

namespace {

// Zero defaults make Counts{} the expected value for a position that was reached but whose game
// had no result. The fields are plain ints, so a test can double a count read from the file
// without wrapping at 16 bits, and the defaulted == lets EXPECT_EQ and whole-map lookups compare
// all three at once.
struct Counts {
  int wins = 0, losses = 0, draws = 0;
  bool operator==(const Counts&) const = default;
};

// GoogleTest uses this operator to print a mismatch as, say, 0/1/0. It is found by
// argument-dependent lookup, so it has to stay in the same namespace as Counts.
std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << c.wins << "/" << c.losses << "/" << c.draws;
}

using BookContents = std::map<Key64, Counts>;

// The records of book.dat, and the count its header gives.
BookContents ReadBookFile(std::uint32_t* headerCount = nullptr) {
  BookContents book;
  std::FILE* f = std::fopen("book.dat", "rb");
  if (!f) {
    ADD_FAILURE() << "no book.dat";
    return book;
  }
  // The file is read strictly forward: signature, count, then records. The check is an EXPECT
  // because ASSERT macros return without a value and do not compile in a function that returns
  // one.
  EXPECT_TRUE(ReadBookSignature(f));
  const std::uint32_t count = ReadBookRecordCount(f);
  if (headerCount) *headerCount = count;
  BookEntry r;
  // The loop ends when ReadBookRecord fails, not after `count` records, so a header that disagrees
  // with the records shows up as a difference between *headerCount and book.size().
  while (ReadBookRecord(f, &r)) {
    // The map would silently overwrite the first of two equal keys, so a duplicate has to be
    // reported before the assignment.
    EXPECT_EQ(book.count(r.key), 0u) << "a key written twice";
    book[r.key] = {r.wins, r.losses, r.draws};
  }
  std::fclose(f);
  return book;
}

// The PositionKey after each move of `moves` (SAN, space-separated) played
// from the starting position.
std::vector<Key64> KeysAfter(const std::string& moves) {
  NewGame();
  ResetHistory();
  // keys[i] belongs to half-move i + 1: keys[0] follows White's first move and keys[20] the 21st
  // half-move. Even indexes are therefore positions after a White move. A text that does not parse
  // fails the test and ends the vector before that move.
  std::vector<Key64> keys;
  std::istringstream in(moves);
  for (std::string text; in >> text;) {
    MoveEntry* entry = ParseMoveText(text.c_str());
    if (!entry) {
      ADD_FAILURE() << "not a move: " << text;
      break;
    }
    Move m = entry->move;
    PlayMove(Board.sideToMove, &m);
    keys.push_back(PositionKey);
  }
  // The board is shared by the whole process, so the starting position and an empty history are
  // put back before the keys are returned.
  NewGame();
  ResetHistory();
  return keys;
}

// Builds one PGN game. A null player or result leaves that tag out, and a null result also ends
// the moves with "*", the PGN mark for an unknown outcome. The blank line after the tags separates
// them from the moves, and the one at the end lets games be joined by plain concatenation.
std::string Game(const char* white, const char* black, const char* result, const std::string& moves) {
  std::string tags = "[Event \"Test\"]\n";
  if (white) tags += std::string("[White \"") + white + "\"]\n";
  if (black) tags += std::string("[Black \"") + black + "\"]\n";
  if (result) tags += std::string("[Result \"") + result + "\"]\n";
  return tags + "\n" + moves + " " + (result ? result : "*") + "\n\n";
}

// Twenty-four half-moves of a quiet opening.
const std::string Opening =
    "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3 Nb8 d4 Nbd7 c4 c6 cxb5 axb5";

struct BuildOutput {
  std::string out, err;
};

// The statistics with the figures that depend on the clock replaced by #.
std::string WithTimesMasked(const std::string& text) {
  std::string masked;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // rfind(label, 0) can match only at position 0, so this is a prefix test. Lines are split at
    // \n alone: progress texts that end in \r stay in front of the line that follows them, and the
    // expected text has to be written that way.
    for (const char* label : {"Time = ", "Games per second: ", "Positions per second: "})
      if (line.rfind(label, 0) == 0) line = label + std::string("#");
    masked += line + "\n";
  }
  return masked;
}

class BookBuilder : public PgnTest {
 protected:
  // Runs a whole build on `pgn` and returns what it printed. An existing book.dat is not removed
  // first, so a second call in one test extends the book of the first. Both captures must be
  // collected before the next call, since GoogleTest allows one active capture per stream.
  BuildOutput Build(const std::string& pgn) {
    WriteWholeFile("games.pgn", pgn);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    BuildBook("games.pgn");
    std::string out = testing::internal::GetCapturedStdout();
    return {out, testing::internal::GetCapturedStderr()};
  }
};

// The match is a case-sensitive substring search: "G. Kasparov" and "Kasparov, Garry" both match,
// "kasparov, garry" does not, and an empty tag is never strong.
TEST(StrongPlayers, NamesAreFoundAnywhereInTheTagWithTheirCase) {
  struct Case {
    const char* name;
    bool strong;
  } cases[] = {
      {"Kasparov, Garry", true}, {"G. Kasparov", true},  {"Carlsen,M", true},   {"Tarvok Chess 0.1", true},
      {"Stockfish 16", true},    {"kasparov, garry", false}, {"Nobody, A", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsStrongPlayer(c.name), c.strong) << c.name;
}

TEST_F(BookBuilder, StrongSideCountsItsFirstElevenMovesWithTheResult) {
  // White is listed, Black is not, Black won: the positions after White's
  // first eleven moves (half-moves 1, 3, ..., 21) each get one loss.
  const BuildOutput out = Build(Game("Carlsen, Magnus", "Unknown, U", "0-1", Opening));
  const BookContents book = ReadBookFile();
  const std::vector<Key64> keys = KeysAfter(Opening);
  ASSERT_EQ(book.size(), 11u) << out.out << out.err;
  // The even indexes 0 to 20 are White's eleven moves. The result is counted from the side that
  // moved, so 0-1 gives White's positions a loss.
  for (int ply = 0; ply < 21; ply += 2) {
    ASSERT_EQ(book.count(keys[ply]), 1u) << ply;
    EXPECT_EQ(book.at(keys[ply]), (Counts{0, 1, 0})) << ply;
  }
  EXPECT_NE(out.out.find("Created new book book.dat!\n"), std::string::npos);
  EXPECT_NE(out.out.find("Games compiled: 1\n"), std::string::npos);
  EXPECT_NE(out.out.find("Positions scanned: 11\n"), std::string::npos);
  EXPECT_NE(out.out.find("New & unique added: 11 positions\n"), std::string::npos);
  // The new book is written under BookBuildFileName first and then takes the name book.dat, so
  // nothing may remain under the temporary name after a successful build.
  EXPECT_FALSE(std::filesystem::exists(BookBuildFileName));
}

// Both players are listed here, so the positions of both sides count, and the limit alone cuts the
// 24 half-moves down to 21. keys[3] follows a Black move, which shows that Black's positions carry
// the draw too.
TEST_F(BookBuilder, NoHalfMovePastTheTwentyFirstIsCounted) {
  Build(Game("Anand, V", "Kramnik, V", "1/2-1/2", Opening));
  const BookContents book = ReadBookFile();
  const std::vector<Key64> keys = KeysAfter(Opening);
  EXPECT_EQ(book.size(), 21u);
  EXPECT_EQ(book.count(keys[20]), 1u);
  EXPECT_EQ(book.count(keys[21]), 0u);  // the 22nd half-move
  EXPECT_EQ(book.at(keys[3]), (Counts{0, 0, 1}));
}

TEST_F(BookBuilder, ARecordsKeyIsThePositionAfterTheMove) {
  // Black has no name tag and is not strong, so e5 adds nothing and the one record must be the
  // position after e4, not the starting position before it.
  Build(Game("Tal, M", nullptr, "1-0", "e4 e5"));
  const BookContents book = ReadBookFile();
  ASSERT_EQ(book.size(), 1u);
  NewGame();
  Move m = ParseMoveText("e4")->move;
  PlayMove(White, &m);
  ComputeKeys();
  EXPECT_EQ(book.begin()->first, PositionKey);
  EXPECT_EQ(book.begin()->second, (Counts{1, 0, 0}));
}

TEST_F(BookBuilder, TitlesMakeASideStrongToo) {
  // "IM" makes White strong but "GMX" does not do so for Black: a title has to match as a whole.
  // Only e4 and Nf3 are counted; a strong Black would have added e5 as a third record.
  Build("[WhiteTitle \"IM\"]\n[BlackTitle \"GMX\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 1-0\n");
  EXPECT_EQ(ReadBookFile().size(), 2u);
}

TEST_F(BookBuilder, AGameWithoutResultAddsPositionsWithoutCounts) {
  Build(Game("Fischer, R", nullptr, nullptr, "e4 e5 Nf3"));
  const BookContents book = ReadBookFile();
  EXPECT_EQ(book.size(), 2u);
  for (const auto& [key, counts] : book) EXPECT_EQ(counts, Counts{});
}

// The second build starts from the counts the first one wrote, so each of them must come out
// doubled. For e4 one build gives 1/0/1, a win from the first game and a draw from the second, and
// two builds give 2/0/2.
TEST_F(BookBuilder, BuildingTwiceDoublesEveryCount) {
  const std::string pgn = Game("Kasparov, G", "Karpov, A", "1-0", Opening) +
                          Game("Karpov, A", "Kasparov, G", "1/2-1/2", "e4 e5 Nf3 Nf6") +
                          Game("Nobody", "Kasparov, G", "0-1", "d4 d5 c4");
  Build(pgn);
  const BookContents once = ReadBookFile();
  const BuildOutput second = Build(pgn);
  EXPECT_NE(second.out.find("Opened existing book!\nRead " + std::to_string(once.size()) + " book positions\n"),
            std::string::npos)
      << second.out;
  const BookContents twice = ReadBookFile();
  ASSERT_EQ(twice.size(), once.size());
  for (const auto& [key, c] : once) EXPECT_EQ(twice.at(key), (Counts{2 * c.wins, 2 * c.losses, 2 * c.draws}));
  // e4 came up in the first two games: a win and a draw for White.
  EXPECT_EQ(twice.at(KeysAfter("e4")[0]), (Counts{2, 0, 2}));
}

TEST_F(BookBuilder, CountsStopAtTheMostTheFileHolds) {
  const Key64 e4 = KeysAfter("e4")[0];
  std::FILE* f = std::fopen("book.dat", "wb");
  ASSERT_TRUE(f);
  WriteBookHeader(f, 1);
  // The record starts at the edge of the 16-bit fields. The win leaves 65535 as it is, the first
  // loss raises 65534 to 65535 and the second must stop there; an unchecked counter would wrap to
  // 0. No game is drawn, so the 7 stays.
  WriteBookRecord(f, {65535, 65534, 7, e4});
  std::fclose(f);
  Build(Game("Kasparov", nullptr, "1-0", "e4 e5") + Game("Kasparov", nullptr, "0-1", "e4 e5") +
        Game("Kasparov", nullptr, "0-1", "e4 e5"));
  EXPECT_EQ(ReadBookFile().at(e4), (Counts{65535, 65535, 7}));
}

TEST_F(BookBuilder, GamesWithoutStrongPlayersStillRewriteTheBook) {
  const Key64 e4 = KeysAfter("e4")[0];
  std::FILE* f = std::fopen("book.dat", "wb");
  ASSERT_TRUE(f);
  WriteBookHeader(f, 99);  // a header that overstates its records
  WriteBookRecord(f, {3, 2, 1, e4});
  std::fclose(f);
  struct stat before;
  // The inode is taken while the old file still exists. A replacement written beside it cannot
  // share that number, whereas rewriting book.dat in place would keep it.
  ASSERT_EQ(stat("book.dat", &before), 0);
  const BuildOutput out = Build(Game("Nobody", "Someone", "1-0", Opening));
  EXPECT_NE(out.out.find("Positions scanned: 0\n"), std::string::npos);
  std::uint32_t header = 0;
  const BookContents book = ReadBookFile(&header);
  EXPECT_EQ(header, 1u);
  ASSERT_EQ(book.size(), 1u);
  EXPECT_EQ(book.at(e4), (Counts{3, 2, 1}));
  struct stat after;
  ASSERT_EQ(stat("book.dat", &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);  // a new file took the old one's name
}

TEST_F(BookBuilder, ABookOfAnotherFormatIsLeftAlone) {
  WriteWholeFile("book.dat", "not a book at all");
  const BuildOutput out = Build(Game("Kasparov", nullptr, "1-0", Opening));
  // The output ends after the opening line, with no statistics: the build gives up at the
  // signature, before any game is scanned.
  EXPECT_EQ(out.out, "Opened existing book!\n");
  EXPECT_EQ(out.err, "File book.dat does not conform to the current format.\nConsider rebuilding your book.\n");
  EXPECT_EQ(ReadWholeFile("book.dat"), "not a book at all");
}

TEST_F(BookBuilder, AFailedWriteKeepsTheOldBook) {
  Build(Game("Kasparov", nullptr, "1-0", "e4 e5"));
  const std::string old = ReadWholeFile("book.dat");
  // A directory under the temporary name makes opening it for writing fail, even for a user whom
  // file permissions would not stop. The old book must keep its exact bytes, and the table must be
  // released although the write failed.
  std::filesystem::create_directory(BookBuildFileName);  // the new book cannot be written
  const BuildOutput out = Build(Game("Kasparov", nullptr, "1-0", Opening));
  EXPECT_NE(out.err.find("Error writing opening book during BookBuilderClose: "), std::string::npos) << out.err;
  EXPECT_EQ(ReadWholeFile("book.dat"), old);
  EXPECT_FALSE(BookLoaded);
}

TEST_F(BookBuilder, AMissingPgnFileBuildsNothing) {
  testing::internal::CaptureStderr();
  BuildBook("nothing.pgn");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot open file nothing.pgn: No such file or directory\n");
  EXPECT_FALSE(std::filesystem::exists("book.dat"));
}

TEST_F(BookBuilder, AScanErrorEndsTheBuildButTheBookIsWritten) {
  // The first game gives only e4, as its Black has no name. The second adds d4 before Ke3 is
  // refused, so a position counted before the error stays in the book while its game is left out
  // of "Games compiled".
  const BuildOutput out = Build(Game("Kasparov", nullptr, "1-0", "e4 e5") + Game("Kasparov", nullptr, "1-0", "d4 Ke3"));
  EXPECT_NE(out.out.find("Illegal move: Ke3\n"), std::string::npos);
  EXPECT_NE(out.out.find("Games compiled: 1\n"), std::string::npos);
  EXPECT_EQ(ReadBookFile().size(), 2u);  // e4 and the d4 of the broken game
}

TEST_F(BookBuilder, StatisticsAndProgress) {
  std::string pgn;
  // Both sides are strong, so each game gives three positions: 25 * 3 = 75 scanned, 3 of them new
  // and 75 - 3 = 72 repeats. Progress appears after every tenth game, hence at 10 and 20 but not
  // at 25.
  for (int i = 0; i < 25; ++i) pgn += Game("Kasparov", "Kasparov", "1-0", "e4 e5 Nf3");
  const BuildOutput out = Build(pgn);
  EXPECT_EQ(WithTimesMasked(out.out),
            "Created new book book.dat!\nGames processed: 10\rGames processed: 20\rGot 0 hash collisions\n\n"
            "Time = #\nGames compiled: 25\nGames per second: #\nPositions scanned: 75\n"
            "Positions per second: #\nNew & unique added: 3 positions\nDuplicates not added: 72 positions\n");
}

TEST_F(BookBuilder, AFullTableRefusesNewPositions) {
  ASSERT_EQ(Printed([] { EXPECT_EQ(OpenBookForBuilding(), BookOk); }), "Created new book book.dat!\n");
  // The count is set by hand to reach the limit without a million insertions. 95% of 1048576 is
  // 996147.2, so 996147 entries still admit one more and 996148 do not.
  BookEntryCount = 996148;  // past 95% of 2^20 slots
  NewPositionCount = 0;
  ScanIntoBook();
  const ScanOutcome out = ScanText(Game("Kasparov", nullptr, "1-0", "e4 e5"));
  EXPECT_EQ(out.result, 1);
  EXPECT_EQ(out.printed.rfind("Book full - Failed to add move e4\n", 0), 0u) << out.printed;
  BookEntryCount = 996147;
  // The scan above left e4 on the board. AddBookPosition records the current position, here the
  // starting one, and NewPositionCount becomes 1 only because the refused move was not counted.
  NewGame();
  EXPECT_EQ(AddBookPosition(WhiteWon, White), BookOk);  // one short of the limit: one more fits
  EXPECT_EQ(NewPositionCount, 1);
  // No BuildBook call closes this book, so the test has to release the table itself; otherwise the
  // altered count would reach the next test.
  UnloadBook();
}

}  // namespace
