// The solve rule, the test command's listings over the fixed test files and
// the bench.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "board_fixture.h"
#include "eval_fixture.h"
#include "frontend/display.h"
#include "notation/san.h"
#include "search/threads.h"
#include "search_fixture.h"
#include "tools/bench.h"
#include "tools/bench_positions.h"
#include "tools/solve.h"
#include "tools/speed_tests.h"

// A listed word counts when it begins with the engine's move, so "Qh5" is found in "Qh5+" but
// "Qh5+" is not found in "Qh5". The match starts at the front of a word, which is why "e4" fails
// against "Be4". An empty list matches nothing.
TEST(Solve, TheEnginesMoveMustBeginOneListedWord) {
  struct Case {
    const char* san;
    const char* listed;
    bool correct;
  } cases[] = {
      {"Qh5", "Qh5+", true},       {"Qh5+", "Qh5", false},  {"Nf3", "e4 Nf3 d4", true},
      {"O-O", "O-O+", true},       {"Rd8#", "Rd8#", true},  {"e4", "Be4", false},
      {"Nf3", "", false},          {"d4", " d4 ", true},    {"Rxd5", "Rd5", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesBestMove(c.san, c.listed), c.correct) << c.san << " / " << c.listed;
}

// The test command reads ../test/wac.epd and TEST/GMG1.epd from the current
// directory; the fixture lays them out in a temporary tree.
class TestCommand : public testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    // The process id keeps test processes that run at the same time out of each other's trees.
    root_ = std::filesystem::temp_directory_path() / ("tarvok-tools-" + std::to_string(getpid()));
    std::filesystem::create_directories(root_ / "test");
    std::filesystem::create_directories(root_ / "run" / "TEST");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test reads it. Of the two positions, the first has no capture and the second
    // exactly one, dxe4.
    std::ofstream(root_ / "test" / "wac.epd")
        << "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - bm e4; id \"start\";\n"
        << "4k3/8/8/3p4/4P3/8/8/4K3 b - - bm exe4; id \"one capture\";\n";
    std::ofstream(root_ / "run" / "TEST" / "GMG1.epd")
        << "4k3/8/8/3p4/4P3/8/8/4K3 w - - bm exd5; id \"pawns\";\n";
    // From run, "../test" leads to root_/test and "TEST" to root_/run/TEST, so both relative paths
    // resolve inside the tree.
    std::filesystem::current_path(root_ / "run");
    EnsureEvalReady();
    // White's king stands on a1 here but on e1 in every position of the files, so a position left
    // behind by a command can be told from the game's own.
    SetPosition("8/8/8/8/8/2k5/8/K7 w - -");
  }
  void TearDown() override {
    // Step out of the tree before deleting it, so that the process is not left in a directory that
    // no longer exists.
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path old_, root_;
};

TEST_F(TestCommand, MovelistAndCaptureListLegalMovesOfEachPosition) {
  testing::internal::CaptureStdout();
  RunTest("movelist", ListPlyMoves);
  RunTest("capture", ListPlyMoves);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("\n\"pawns\" : Best move = exd5\n"), std::string::npos);
  EXPECT_NE(out.find("No. of moves generated = 7\n\n"), std::string::npos) << out;  // 5 king moves, e5, exd5
  EXPECT_NE(out.find("No. of moves generated = 1\n\n"), std::string::npos) << out;
  // The game's position is back afterwards.
  EXPECT_EQ(Board.kingSquare[White], 0);
}

TEST_F(TestCommand, EvalAndTheSpeedTestsCountWhatTheyDid) {
  testing::internal::CaptureStdout();
  RunTest("eval", ListPlyMoves);
  RunTest("evalspeed", ListPlyMoves);
  RunTest("capturespeed", ListPlyMoves);
  // No expectation covers what an unknown name prints; the call only has to return.
  RunTest("nonsense", ListPlyMoves);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("W : score = 0\n\n"), std::string::npos) << out;
  EXPECT_NE(out.find("B : score = "), std::string::npos);
  // The file holds two positions, so this is 30000 evaluations for each on average.
  EXPECT_NE(out.find("No. of positions evaluated = 60000\n"), std::string::npos) << out;
  EXPECT_NE(out.find("No. of moves generated = 200000\n"), std::string::npos) << out;  // one capture, 200000 times
  EXPECT_NE(out.find("Rate = "), std::string::npos);
}

TEST_F(TestCommand, MissingFilesGiveZeroCountsAndNoRate) {
  std::filesystem::remove(root_ / "test" / "wac.epd");
  testing::internal::CaptureStdout();
  RunTest("evalspeed", ListPlyMoves);
  std::string out = testing::internal::GetCapturedStdout();
  // The whole output is compared, so an extra "Rate = " line would fail the test.
  EXPECT_EQ(out,
            "Error opening file ../test/wac.epd\nNo. of positions evaluated = 0\nTime taken = 0.000000\n");
}

TEST(Bench, EveryPositionCanBePlayedFrom) {
  EnsureBoardReady();
  for (int i = 0; i < BenchPositionCount; ++i) {
    const char* problem = SetUpEpdLine(BenchPositions[i]);
    // The message is built only on failure, when problem is not null.
    EXPECT_TRUE(problem == nullptr) << "position " << i + 1 << ": " << problem;
    ResetHistory();
    EXPECT_FALSE(FillLegalList().empty()) << "position " << i + 1;
  }
  SetStartPosition();
}

// A bench typed in the middle of a game: one line per position and the
// total, and afterwards the game, the depth setting, the table size and the
// threads are those of before.
TEST(Bench, PrintsALinePerPositionAndLeavesTheGameAsItWas) {
  EnsureSearchReady();
  SetStartPosition();
  for (const char* san : {"e4", "e5", "Nf3"}) {
    Move m = ParseMoveText(san)->move;
    PlayMove(Board.sideToMove, &m);
  }
  const std::string fen = PositionFen();
  const int top = HistoryTop;
  const Key64 key = PositionKey;
  const std::uint32_t size = HashSize;
  // Depth 5 and two threads differ from the usual 0 and 1, so a bench that merely reset them to
  // the defaults would be caught.
  DepthLimit = 5;
  SetSearchThreads(2);

  BenchTotals totals;
  const std::string out = Printed([&] { totals = RunBench(1); });
  EXPECT_EQ(totals.positions, BenchPositionCount);
  EXPECT_FALSE(totals.stopped);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), BenchPositionCount + 1) << out;
  EXPECT_EQ(out.rfind("Position  1/", 0), 0u) << out;
  // The output ends in a newline, so the search starts one character before it: in "a\nb\n", of
  // size 4, it starts at 2, finds the newline at 1, and the last line is "b\n".
  const std::string last = out.substr(out.rfind('\n', out.size() - 2) + 1);
  EXPECT_EQ(last.rfind(std::to_string(totals.nodes) + " nodes ", 0), 0u) << last;
  EXPECT_EQ(last.substr(last.size() - 5), " nps\n") << last;

  EXPECT_EQ(PositionFen(), fen);
  EXPECT_EQ(HistoryTop, top);
  EXPECT_EQ(PositionKey, key);
  // The game's first history entry must still lead back to its start position, which shows that
  // the bench left no entry of its own there.
  EXPECT_EQ(GameHistory[0].keyBefore, GameStart.words.positionKey);
  EXPECT_EQ(HashSize, size);
  EXPECT_EQ(SearchThreadCount(), 2);
  EXPECT_EQ(DepthLimit, 5);
  // These settings are shared by the whole process. The checks above do not abort the test, so
  // they are put back even after a failure.
  SetSearchThreads(1);
  DepthLimit = 0;
  SetStartPosition();
}
