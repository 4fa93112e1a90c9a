// The game-control and mode commands, called as the dispatcher calls them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "board/engine_state.h"
#include "board/keys.h"
#include "board/setup.h"
#include "board_fixture.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "frontend/input.h"
#include "frontend/settings.h"
#include "search/search_style.h"
#include "pgn/game_record.h"
#include "search/iterate.h"
#include "search/strength.h"
#include "search/time_control.h"

namespace {

// Puts a command line into InputLine and runs it through the dispatcher.
std::string RunLine(const char* line) {
  // A newline is added so that the buffer holds a line as typed. A line too long for the buffer is
  // cut by snprintf, not written past its end.
  std::snprintf(InputLine, sizeof InputLine, "%s\n", line);
  testing::internal::CaptureStdout();
  DispatchLine();
  return testing::internal::GetCapturedStdout();
}

// Runs a test body in a fresh temporary directory.
class InTempDir : public testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() / ("tarvok-cmd-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    // A test that gave the name command may leave its log open. It is closed before the directory
    // goes, and LogStream returns to stdout so that the next test does not write to a closed file.
    if (LogIsSeparate()) {
      std::fclose(LogStream);
      LogStream = stdout;
    }
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path old_, dir_;
};

}  // namespace

TEST(ModeCommands, AnalyzeThenExitRestoresEveryBit) {
  EnsureBoardReady();
  // None of the four bits that analyze is checked for below is set here, so exit has to clear all
  // of them and still keep these three.
  const std::uint32_t before = HashOn | NullMoveOn | ClockControl;
  ModeFlags.store(before);
  RunLine("analyze");
  EXPECT_TRUE(IsSet(AnalyzeMode));
  EXPECT_TRUE(IsSet(ShowThinking));
  EXPECT_TRUE(IsSet(ForceMode));
  EXPECT_TRUE(IsSet(PonderOn));
  const std::uint32_t analysing = ModeFlags.load();
  RunLine("analyze");  // a second analyze changes nothing
  // The flags to return to must survive the second analyze. Were they saved again here, the exit
  // below would bring back the analysis flags and not the earlier ones.
  EXPECT_EQ(ModeFlags.load(), analysing);
  RunLine("exit");
  EXPECT_EQ(ModeFlags.load(), before);
  RunLine("exit");  // outside analysis, exit quits
  EXPECT_TRUE(IsSet(QuitPending));
  ModeFlags.store(0);
}

TEST(ModeCommands, XboardSwitchesEngineModeOnAndOff) {
  ModeFlags.store(0);
  RunLine("xboard");
  EXPECT_TRUE(IsSet(EngineMode));
  RunLine("xboard off");
  EXPECT_FALSE(IsSet(EngineMode));
  RunLine("xboard on");
  EXPECT_TRUE(IsSet(EngineMode));
  ModeFlags.store(0);
}

TEST(GameCommands, WhiteAndBlackHandTheMoveOverWithConsistentKeys) {
  // White could take on d6 en passant here, so handing the move over has a right to cancel: the
  // test expects epSquare to go to -1, and the key to follow both the side and the lost square.
  SetPosition("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
  ModeFlags.store(ForceMode | ThinkPending);
  RunLine("black");
  EXPECT_EQ(Board.sideToMove, Black);
  EXPECT_EQ(Board.epSquare, -1);
  EXPECT_EQ(ComputerColour, White);
  EXPECT_FALSE(IsSet(ForceMode | ThinkPending));
  // The key as the command left it is set against one computed afresh from the board. A difference
  // would mean that the command changed the board without bringing the key up to date.
  Key64 key = PositionKey;
  ComputeKeys();
  EXPECT_EQ(PositionKey, key);
  // The first history entry must hold the new key as well, since the position the game starts from
  // is now the one with Black to move.
  EXPECT_EQ(GameHistory[0].keyBefore, key);

  RunLine("black");  // Black already to move: only the engine's colour is set
  EXPECT_EQ(Board.sideToMove, Black);
  RunLine("white");
  EXPECT_EQ(Board.sideToMove, White);
  EXPECT_EQ(ComputerColour, Black);
  ModeFlags.store(0);
}

TEST(GameCommands, SwitchGivesTheMoveAwayAndSaysWhoMoves) {
  SetPosition("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  EXPECT_EQ(RunLine("switch"), "Black to move\n");
  Key64 key = PositionKey;
  ComputeKeys();
  EXPECT_EQ(PositionKey, key);
  EXPECT_EQ(RunLine("switch"), "White to move\n");
}

TEST(GameCommands, SetboardOfAnImpossiblePositionKeepsTheGame) {
  ModeFlags.store(0);
  SetPosition("4k3/8/8/8/8/8/8/4K3 w - -");
  // One move is played so that there is a game to lose: HistoryTop is 0 after it, and must still
  // be 0 after each refusal below.
  RunLine("e1d2");
  ClearMode(ThinkPending);
  const Key64 key = PositionKey;
  EXPECT_EQ(RunLine("setboard 8/8/8/8/8/8/8/K7 w - -"), "Board is wrong! (no black king)\n");
  EXPECT_FALSE(IsSet(GameOver));
  EXPECT_FALSE(PositionRefused);  // at the prompt the game simply goes on
  EXPECT_EQ(PositionKey, key);
  EXPECT_EQ(HistoryTop, 0);
  // Under the protocol the front end thinks the refused position is on the
  // board, so nothing is played until a position comes that can be.
  SetMode(EngineMode);
  EXPECT_EQ(RunLine("setboard 8/8/8/8/8/8/8/K7 w - -"), "tellusererror Illegal position\n");
  EXPECT_TRUE(PositionRefused);
  // Neither a command to play nor a move gets through while PositionRefused is set; both are
  // answered with an error and leave HistoryTop and ThinkPending alone. The next setboard that
  // succeeds lifts the refusal.
  EXPECT_EQ(RunLine("go"), "Error (illegal position): go\n");
  EXPECT_EQ(RunLine("e8d7"), "Error (illegal position): e8d7\n");
  EXPECT_FALSE(IsSet(ThinkPending));
  EXPECT_EQ(HistoryTop, 0);
  EXPECT_EQ(RunLine("setboard 4k3/8/8/8/8/8/8/4K3 w - -"), "");
  EXPECT_FALSE(PositionRefused);
  ModeFlags.store(0);
}

TEST(GameCommands, TakingBackNeverBuildsAPositionNoGameHad) {
  ModeFlags.store(0);
  SetPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  RunLine("force");
  RunLine("e4");
  RunLine("switch");  // White to move again; the last move is White's
  const Key64 key = PositionKey;
  // A move can be taken back only if the side not to move made it. Here White is to move and White
  // also made e4, so undoing it would give a position that never stood in the game.
  EXPECT_EQ(RunLine("undo"), "Cannot take back e4: it was not Black's move\n");
  EXPECT_EQ(RunLine("remove"), "Cannot take back e4: it was not Black's move\n");
  EXPECT_EQ(PositionKey, key);
  EXPECT_EQ(PieceOn[Sq("e4")], Pawn);
  EXPECT_EQ(PieceOn[Sq("e2")], Empty);
  // Passing the move back makes Black the side to move again, which fits e4 as the last move, so
  // undo now works. HistoryTop is -1 when no move is left.
  RunLine("switch");
  RunLine("undo");
  EXPECT_EQ(PieceOn[Sq("e2")], Pawn);
  EXPECT_EQ(HistoryTop, -1);
  // The move cannot pass while the side to move is in check.
  SetPosition("4k3/8/8/8/8/8/8/R3K3 b - - 0 1");
  RunLine("e8d8");
  // The rook on d1 checks the king on d8 along the open d-file. If Black passed, White would be to
  // move with the black king attacked, which no legal position allows.
  RunLine("a1d1");
  EXPECT_EQ(RunLine("switch"), "Board is wrong! (the side not to move would be in check)\n");
  EXPECT_EQ(Board.sideToMove, Black);
  ModeFlags.store(0);
}

// The playing level's option, whose range ends at the calibrated top.
std::string EloFeature() {
  char line[80];
  std::snprintf(line, sizeof line, "feature option=\"Elo -spin %d %d %d\"\n", StrengthTop(), StrengthFloor, StrengthTop());
  return line;
}

TEST(ProtocolCommands, Answers) {
  ModeFlags.store(0);
  EXPECT_EQ(RunLine("protover 2"), "");
  EXPECT_EQ(RunLine("edit"), "");
  EXPECT_EQ(RunLine("ping 12 a"), "pong 12 a\n");
  EXPECT_EQ(RunLine("version"), "Tarvok Chess 0.1\n");
  SetMode(EngineMode);
  EXPECT_EQ(RunLine("protover 2"),
            "feature done=0\n"
            "feature setboard=1 analyze=1 ping=1 draw=0 sigint=0 smp=1 colors=0 memory=1 nps=0 debug=1\n"
            "feature variants=\"normal\" myname=\"Tarvok Chess 0.1\"\n"
            "feature option=\"Style -combo *classic /// modern\"\n" +
                EloFeature() + "feature done=1\n");
  // The announced option is set the way xboard sets it; a bad value or an
  // unknown option is refused and the style stays.
  EXPECT_EQ(RunLine("option Style=modern"), "");
  EXPECT_TRUE(ModernStyleActive());
  EXPECT_EQ(RunLine("option Style=fast"), "Error (bad value): option Style=fast\n");
  EXPECT_EQ(RunLine("option Speed=3"), "Error (unknown option): Speed=3\n");
  EXPECT_TRUE(ModernStyleActive());
  EXPECT_EQ(RunLine("option Style=classic"), "");
  EXPECT_FALSE(ModernStyleActive());
  EXPECT_EQ(RunLine("edit"), "tellusererror command 'edit' not implemented\n");
  EXPECT_EQ(RunLine("version"), "");
  ModeFlags.store(0);
}

TEST_F(InTempDir, NamePicksTheFirstFreeLogNumber) {
  std::ofstream("log.000").put('x');
  std::ofstream("log.001").put('x');
  // Numbers 000 and 001 are taken by the files made above, so 002 is chosen, and the game file
  // gets the same number as the log.
  RunLine("name Guest Player");
  EXPECT_STREQ(PlayerName, "Guest Player");
  EXPECT_STREQ(LogFileName, "log.002");
  EXPECT_STREQ(GameFileName, "game.002");
  EXPECT_TRUE(LogIsSeparate());
  EXPECT_TRUE(std::filesystem::exists("log.002"));
}

// With no log open there is no named game to finish, so result prints nothing and creates no file.
TEST_F(InTempDir, ResultWithoutNameDoesNothing) {
  ASSERT_FALSE(LogIsSeparate());
  EXPECT_EQ(RunLine("result 1-0"), "");
  EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST_F(InTempDir, ResultClosesTheLogAndRecordsThePlayer) {
  ModeFlags.store(0);
  SetStartPosition();
  RunLine("name Guest Player");
  // A game the engine never played in records nothing, whatever colour the
  // engine searched for last.
  SearchSide = White;
  // The directory starts empty, so this game gets number 000. SearchSide alone does not count as
  // having played; EngineSide decides whether a result is recorded.
  EXPECT_EQ(RunLine("result 1-0"), "Save to game.000\nNo result recorded: the engine played no side in this game\n");
  EXPECT_FALSE(std::filesystem::exists("players.dat"));
  // The first result ended the named game, so a new name is needed before the next. log.000 exists
  // by now, which moves the number on to 001.
  RunLine("name Guest Player");
  EngineSide = White;
  EXPECT_EQ(RunLine("result 1-0 {White mates}"), "Save to game.001\n");
  EXPECT_FALSE(LogIsSeparate());
  std::ifstream log("log.001");
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function named text.
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "result: 1-0 {White mates}\n");
  std::ifstream players("players.dat");
  std::string line;
  std::getline(players, line);
  // The blank is dropped from the name, leaving one word before the counts. A win for White with
  // the engine as White adds to the first count.
  EXPECT_EQ(line, "GuestPlayer 1 0 0");
}

TEST(GameCommands, UndoOfAUserMoveCreditsNoEngineTime) {
  SetStartPosition();
  ModeFlags.store(ForceMode);
  GameHistory[0].thinkSeconds = 7.5f;  // left over from an earlier game
  TimeLimit[White] = 100;
  RunLine("e4");
  // The user's move must overwrite the old 7.5 seconds. Otherwise undo could credit them to
  // White's clock, giving 107.5 where 100 is expected.
  EXPECT_EQ(GameHistory[0].thinkSeconds, 0.0f);
  RunLine("undo");
  EXPECT_EQ(TimeLimit[White], 100.0f);
  ModeFlags.store(0);
}

// book add plays the file's games on the board to compile them; whatever the
// file is (games, a directory, nothing at all), the game in progress comes
// back afterwards: position, moves, clocks, the engine's side and mode.
TEST_F(InTempDir, BookAddLeavesTheGameInProgressAsItWas) {
  EnsureBoardReady();
  {
    std::ofstream pgn("games.pgn");
    pgn << "[White \"Kasparov, Garry\"]\n[Black \"Anand, Viswanathan\"]\n[Result \"1-0\"]\n\n1. d4 d5 2. c4 1-0\n";
  }
  std::filesystem::create_directory("folder");
  RunLine("new");
  RunLine("level 40 5 0");
  RunLine("force");
  RunLine("e4");
  RunLine("e5");
  TimeLimit[White] = 281.5f;
  TimeLimit[Black] = 277.25f;
  MoveLimit[White] = 39;
  EngineSide = Black;
  const Key64 key = PositionKey;
  const int top = HistoryTop;
  const Move last = GameHistory[HistoryTop].move;
  const std::uint32_t mode = ModeFlags.load() & (ForceMode | ClockControl | GameOver | HashOn | NullMoveOn);
  for (const char* file : {"games.pgn", "folder", "missing.pgn"}) {
    SCOPED_TRACE(file);
    RunLine((std::string("book add ") + file).c_str());
    EXPECT_EQ(PositionKey, key);
    EXPECT_EQ(HistoryTop, top);
    EXPECT_EQ(GameHistory[HistoryTop].move, last);
    EXPECT_EQ(TimeLimit[White], 281.5f);
    EXPECT_EQ(TimeLimit[Black], 277.25f);
    EXPECT_EQ(MoveLimit[White], 39);
    EXPECT_EQ(TCMove, 40);
    EXPECT_EQ(ComputerColour, Black);
    EXPECT_EQ(EngineSide, Black);
    EXPECT_EQ(ModeFlags.load() & (ForceMode | ClockControl | GameOver | HashOn | NullMoveOn), mode);
  }
  RunLine("undo");
  EXPECT_EQ(HistoryTop, top - 1);
  EXPECT_EQ(Board.sideToMove, Black);
  RunLine("new");
}
