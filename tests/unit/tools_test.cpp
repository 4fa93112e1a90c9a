// The solve rule and the test command's listings over the fixed test files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board_fixture.h"
#include "eval_fixture.h"
#include "frontend/display.h"
#include "tools/solve.h"
#include "tools/speed_tests.h"

// The move played has to be a prefix of one listed word, and the comparison runs one way only: Qh5
// matches a listed Qh5+, but Qh5+ does not match a listed Qh5. The match starts at a word's first
// letter, so e4 is not found inside Be4, and an empty list matches nothing.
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
  // The old directory is saved before the switch, and the process id in the path keeps two runs at
  // once out of each other's files.
  void SetUp() override {
    old_ = std::filesystem::current_path();
    root_ = std::filesystem::temp_directory_path() / ("tarvok-tools-" + std::to_string(getpid()));
    std::filesystem::create_directories(root_ / "test");
    std::filesystem::create_directories(root_ / "run" / "TEST");
    // The unnamed stream is destroyed at the semicolon, which flushes and closes the file before a
    // test opens it.
    std::ofstream(root_ / "test" / "wac.epd")
        << "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - bm e4; id \"start\";\n"
        << "4k3/8/8/3p4/4P3/8/8/4K3 b - - bm exe4; id \"one capture\";\n";
    std::ofstream(root_ / "run" / "TEST" / "GMG1.epd")
        << "4k3/8/8/3p4/4P3/8/8/4K3 w - - bm exd5; id \"pawns\";\n";
    std::filesystem::current_path(root_ / "run");
    EnsureEvalReady();
    // White's king stands on a1, square 0. It is on e1 in the test files, so kingSquare[White]
    // shows whether the game's position came back.
    SetPosition("8/8/8/8/8/2k5/8/K7 w - -");
  }
  // The process leaves the tree before it is deleted, so its current directory is not one being
  // removed.
  void TearDown() override {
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
  // An unknown test name only has to return; its output is not checked.
  RunTest("nonsense", ListPlyMoves);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("W : score = 0\n\n"), std::string::npos) << out;
  EXPECT_NE(out.find("B : score = "), std::string::npos);
  // wac.epd holds two positions, so the total comes to 30000 evaluations for each.
  EXPECT_NE(out.find("No. of positions evaluated = 60000\n"), std::string::npos) << out;
  EXPECT_NE(out.find("No. of moves generated = 200000\n"), std::string::npos) << out;  // one capture, 200000 times
  EXPECT_NE(out.find("Rate = "), std::string::npos);
}

TEST_F(TestCommand, MissingFilesGiveZeroCountsAndNoRate) {
  std::filesystem::remove(root_ / "test" / "wac.epd");
  testing::internal::CaptureStdout();
  RunTest("evalspeed", ListPlyMoves);
  std::string out = testing::internal::GetCapturedStdout();
  // Comparing the whole output also proves that no Rate line follows.
  EXPECT_EQ(out,
            "Error opening file ../test/wac.epd\nNo. of positions evaluated = 0\nTime taken = 0.000000\n");
}
