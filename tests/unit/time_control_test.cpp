#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "frontend/ponder.h"
#include "search_fixture.h"

namespace {

class TimeControl : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureSearchReady();
    SetStartPosition();
    ModeFlags.store(HashOn | NullMoveOn);
    TimeIncrement = 0;
    NoMoveCount = false;
    OutOfBookCount = 0;
    TCMove = 0;
    TcMinutes = 0;
  }
  void TearDown() override {
    ModeFlags.store(HashOn | NullMoveOn);
    DepthLimit = 0;
    MoveBudget = 5.0f;
    TimeIncrement = 0;
  }
};

TEST_F(TimeControl, ShareOfTheClock) {
  struct Case {
    float timeLeft;
    int movesLeft;
    int perControl;
    bool noMoveCount;
    int outOfBook;
    double budget;
  };
  const Case cases[] = {
      {300, 40, 40, false, 0, (300 - 2) / 40.0 * 0.95 * 1.5},  // the first searches after the book
      {300, 40, 40, false, 4, (300 - 2) / 40.0 * 0.95},
      {300, 35, 35, true, 4, (300 - 2) / 35.0 * 0.95 * 0.92},
      // No moves left to go by: the clock is shared as over a whole control,
      // never all of it on one move.
      {300, 0, 40, false, 4, (300 - 2) / 40.0 * 0.95},
      {300, -12, 40, false, 4, (300 - 2) / 40.0 * 0.95},
      {300, 0, 0, false, 4, (300 - 2) / 35.0 * 0.95},
  };
  for (const Case& c : cases) {
    const float budget = ClockShare(c.timeLeft, c.movesLeft, c.perControl, c.noMoveCount, c.outOfBook);
    EXPECT_NEAR(budget, c.budget, 1e-3) << c.movesLeft;
    EXPECT_TRUE(std::isfinite(budget));
  }
}

// level 40 5 0 at the start: 10.6 seconds for the first search, 42.5 at most.
TEST_F(TimeControl, LevelAtTheStart) {
  EXPECT_EQ(TypeLine("level 40 5 0"), "Time Control: 40 moves in 300.00 secs\nFischer increment of 0 seconds\n");
  EXPECT_TRUE(IsSet(ClockControl));
  EXPECT_FLOAT_EQ(TimeLimit[White], 300);
  EXPECT_FLOAT_EQ(TimeLimit[Black], 300);
  EXPECT_EQ(MoveLimit[White], 40);
  SetClockBudget(White);
  EXPECT_NEAR(MoveBudget, 10.6, 0.05);
  EXPECT_NEAR(4 * MoveBudget, 42.5, 0.1);
}

// Front ends give the minutes as minutes:seconds.
TEST_F(TimeControl, LevelWithMinutesAndSeconds) {
  EXPECT_EQ(TypeLine("level 0 0:30 0"),
            "TCMove = 35\nTime Control: 35 moves in 30.00 secs\nFischer increment of 0 seconds\n");
  EXPECT_FLOAT_EQ(TimeLimit[White], 30);
  EXPECT_EQ(TypeLine("level 40 1:30 2"), "Time Control: 40 moves in 90.00 secs\nFischer increment of 2 seconds\n");
  EXPECT_EQ(TimeIncrement, 2);
}

TEST_F(TimeControl, LevelVariants) {
  EXPECT_EQ(TypeLine("level 0 2 12"),
            "TCMove = 35\nTime Control: 35 moves in 120.00 secs\nFischer increment of 12 seconds\n");
  EXPECT_TRUE(NoMoveCount);
  EXPECT_EQ(MoveLimit[Black], 35);

  TimeLimit[White] = 77;
  EXPECT_EQ(TypeLine("level 0 0 6"), "TCMove = 35\nFischer increment of 6 seconds\n");
  EXPECT_FLOAT_EQ(MoveBudget, 3.0f);
  EXPECT_FLOAT_EQ(TimeLimit[White], 77);  // the clocks are not touched

  TypeLine("st 10");
  EXPECT_FALSE(IsSet(ClockControl));
  EXPECT_FLOAT_EQ(MoveBudget, 9.0f);
  TypeLine("level 40 5");
  EXPECT_EQ(TimeIncrement, 10);  // the third field did not match
}

// After ten moves of each side a new control counts the moves still due;
// one set after more moves than the control has counts within its period.
TEST_F(TimeControl, LevelLateInTheGame) {
  HistoryTop = 19;
  TypeLine("level 40 5 0");
  EXPECT_EQ(MoveLimit[White], 30);
  HistoryTop = 99;
  EXPECT_EQ(TypeLine("level 40 5 0"), "Time Control: 30 moves in 300.00 secs\nFischer increment of 0 seconds\n");
  EXPECT_EQ(MoveLimit[Black], 30);
  HistoryTop = -1;
}

TEST_F(TimeControl, IncrementReplacesASmallShareOnlyWithTimeToSpare) {
  TimeIncrement = 5;
  OutOfBookCount = 4;
  MoveLimit[White] = 10;
  TimeLimit[White] = 20;
  EXPECT_EQ(Printed([] { SetClockBudget(White); }), "TimeLimit[White] =  20.00\n");
  EXPECT_NEAR(MoveBudget, 18 / 10.0 * 0.95, 1e-4);
  TimeLimit[White] = 40;
  Printed([] { SetClockBudget(White); });
  EXPECT_FLOAT_EQ(MoveBudget, 5.0f);
}

TEST_F(TimeControl, TimeSetsTheClockOfTheSideNotToMove) {
  TypeLine("time 6000");
  EXPECT_FLOAT_EQ(TimeLimit[Black], 60.0f);
}

// time is the clock of the colour the engine plays, otim the other one,
// whichever side is to move when they come: before the opponent's move, in
// force mode before go, and inside the white ... black switch of older front
// ends.
TEST_F(TimeControl, TimeIsTheEnginesClockOtimTheOpponents) {
  struct Case {
    std::vector<const char*> lines;
    int engine;  // the colour that plays after the last line
  };
  const Case cases[] = {
      {{"new", "e2e4"}, Black},
      {{"new", "force", "e2e4", "time 100", "otim 30000"}, Black},
      {{"new", "force", "e2e4", "e7e5"}, White},
      {{"new", "force", "e2e4", "e7e5", "black"}, White},
  };
  for (const Case& c : cases) {
    Printed([] {});
    for (const char* line : c.lines) TypeLine(line);
    TypeLine("time 1234");
    TypeLine("otim 5678");
    if (c.lines.back()[0] == 'b') TypeLine("white");
    EXPECT_FLOAT_EQ(TimeLimit[c.engine], 12.34f) << c.lines.size();
    EXPECT_FLOAT_EQ(TimeLimit[c.engine ^ 1], 56.78f) << c.lines.size();
  }
  TypeLine("new");
}

// sd limits the depth and keeps the clock; depth searches to its depth
// whatever the clock says; a negative depth means none.
TEST_F(TimeControl, SdKeepsTheClockDepthDoesNot) {
  TypeLine("sd 7");
  EXPECT_EQ(DepthLimit, 7);
  EXPECT_TRUE(DepthUnderClock);
  TypeLine("level 40 5 0");
  EXPECT_EQ(DepthLimit, 7) << "a time control leaves the front end's depth";
  EXPECT_EQ(TypeLine("depth -3"), "Search to a depth of 0\n");
  EXPECT_EQ(DepthLimit, 0);
  TypeLine("depth 4");
  EXPECT_FALSE(DepthUnderClock);

  // st 1 with sd 40: the clock ends the search, not the depth.
  TypeLine("st 1");
  TypeLine("sd 40");
  const auto start = std::chrono::steady_clock::now();
  Printed(Iterate);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(HistoryTop, 0);
  EXPECT_LT(seconds, 1.5);
  EXPECT_LT(MainSearch.iterDepth, 40);
  TypeLine("new");
  EXPECT_EQ(DepthLimit, 0);
  EXPECT_FALSE(DepthUnderClock);
}

// In sudden death the count after a move depends on the time left.
TEST_F(TimeControl, SuddenDeathMoveCount) {
  for (float left : {20.0f, 100.0f}) {
    SetStartPosition();
    ModeFlags.store(HashOn | NullMoveOn | ClockControl);
    NoMoveCount = true;
    TCMove = 35;
    TimeLimit[White] = left;
    MoveLimit[White] = 35;
    DepthLimit = 1;
    const std::string out = Printed(Iterate);
    EXPECT_EQ(MoveLimit[White], left <= 60 ? 60 : 35);
    EXPECT_NE(out.find(left <= 60 ? "MoveLimit is 60\n" : "MoveLimit is 35\n"), std::string::npos) << out;
  }
}

// A count used up (a control set late) starts a new period after the move
// instead of running below zero for the rest of the game.
TEST_F(TimeControl, UsedUpCountStartsANewPeriod) {
  ModeFlags.store(HashOn | NullMoveOn | ClockControl);
  TCMove = 40;
  TimeLimit[White] = 300;
  MoveLimit[White] = -3;
  DepthLimit = 1;
  Printed(Iterate);
  EXPECT_EQ(MoveLimit[White], 40);
  EXPECT_GT(TimeLimit[White], 0);
}

// st 1: the move comes after about a second, well within the hard budget.
TEST_F(TimeControl, FixedTimePerMove) {
  TypeLine("st 1");
  const auto start = std::chrono::steady_clock::now();
  Printed(Iterate);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(HistoryTop, 0);
  EXPECT_GT(seconds, 0.5);
  EXPECT_LT(seconds, 5.0);
}

// A new game starts with the clocks the control gives; an increment-only
// control starts them empty.
TEST_F(TimeControl, NewGameStartsWithFullClocks) {
  TypeLine("level 40 5 0");
  TimeLimit[Black] = 12.5f;
  MoveLimit[Black] = 7;
  TypeLine("new");
  EXPECT_FLOAT_EQ(TimeLimit[White], 300);
  EXPECT_FLOAT_EQ(TimeLimit[Black], 300);
  EXPECT_EQ(MoveLimit[Black], 40);
  TypeLine("level 0 0 6");
  TimeLimit[Black] = 41;
  TypeLine("new");
  EXPECT_FLOAT_EQ(TimeLimit[Black], 0);
}

// At the prompt nobody refills the clock but the engine: the move that
// completes a period of level 40 5 0 brings the next period's five minutes.
TEST_F(TimeControl, NewPeriodBringsItsTime) {
  TypeLine("level 40 5 0");
  TimeLimit[White] = 20;
  MoveLimit[White] = 1;
  DepthLimit = 1;
  Printed(Iterate);
  EXPECT_EQ(MoveLimit[White], 40);
  EXPECT_NEAR(TimeLimit[White], 320, 1.0);
  TypeLine("new");
}

// Controls that no game can be played under are refused, and the one in
// force stays: a budget from them would be infinite, negative or nothing.
TEST_F(TimeControl, UnplayableControlsAreRefused) {
  const char* const lines[] = {
      "level 0 nan 0", "level 40 inf 0", "level -2147483648 1 0", "level 40 -5 0",
      "level 0 0 0",   "level 40 5 -3",  "level 40 1e30 0",       "st -1",
  };
  for (bool engine : {false, true}) {
    TypeLine("level 40 5 2");
    if (engine) SetMode(EngineMode);
    for (const char* line : lines) {
      const std::string expected =
          std::string(engine ? "Error (bad time control): " : "Invalid time control: ") + line + "\n";
      EXPECT_EQ(TypeLine(line), expected);
      EXPECT_EQ(TCMove, 40) << line;
      EXPECT_FLOAT_EQ(TcMinutes, 5) << line;
      EXPECT_EQ(TimeIncrement, 2) << line;
      EXPECT_TRUE(IsSet(ClockControl)) << line;
    }
    ClearMode(EngineMode);
  }
}

// Under an increment-only control the engine spends about the increment;
// on a clock nearly run down it still gets a share of what is left, and
// never more than the clock holds.
TEST_F(TimeControl, BudgetsArePositiveAndWithinTheClock) {
  OutOfBookCount = 4;
  TypeLine("level 0 0 6");
  TimeLimit[White] = 0;
  Printed([] { SetClockBudget(White); });
  EXPECT_NEAR(MoveBudget, 4.8, 0.01);

  struct Case {
    const char* level;
    const char* time;
  };
  const Case cases[] = {
      {"level 0 0 6", "time 100"},  {"level 0 0 6", "time 3000"}, {"level 40 5 0", "time 100"},
      {"level 40 5 0", "time 0"},   {"level 0 1 0", "time 150"},  {"level 40 5 0", "time -300"},
  };
  SetMode(EngineMode);
  for (const Case& c : cases) {
    for (const char* line : {"new", c.level, "force", c.time, "sd 1"}) TypeLine(line);
    const float clock = TimeLimit[White];
    Printed(Iterate);
    EXPECT_GT(MoveBudget, 0) << c.level << ", " << c.time;
    EXPECT_LE(MoveBudget, HardBudget) << c.level << ", " << c.time;
    EXPECT_LE(HardBudget, std::max(clock * 0.95f, 0.02f) + 1e-4f) << c.level << ", " << c.time;
  }
  ClearMode(EngineMode);
  TypeLine("new");
}

// Every search leaves a reserve on the engine's clock, whatever the book
// factor makes of the share: level 1 0:10 with 10 s left gives 11.4 s
// before the cap. Under st the hard limit stays inside the seconds.
TEST_F(TimeControl, SearchesLeaveAReserveOnTheClock) {
  SetMode(EngineMode);
  for (const char* line : {"new", "level 1 0:10 0", "force",
                           "setboard r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", "f1b5",
                           "time 1000", "otim 1000", "sd 1"})
    TypeLine(line);
  ComputerColour = Black;
  ClearMode(ForceMode);
  Printed(Iterate);
  EXPECT_EQ(HistoryTop, 1);
  EXPECT_LE(HardBudget, 9.5f + 1e-3);
  EXPECT_LE(MoveBudget, HardBudget);

  TypeLine("new");
  TypeLine("st 2");
  TypeLine("sd 1");
  Printed(Iterate);
  EXPECT_LE(HardBudget, 1.9f + 1e-3);
  EXPECT_GT(HardBudget, 1.5f);
  ClearMode(EngineMode);
  TypeLine("new");
}

// A ponder search stops once a line of input is there, plays nothing, and
// leaves the mode word and the book counter as they were.
TEST_F(TimeControl, PonderSearchLeavesEverythingAsItWas) {
  const std::uint32_t flags = HashOn | NullMoveOn | PonderOn | ClockControl | ForceMode;
  ModeFlags.store(flags);
  OutOfBookCount = 2;
  InputReady.store(1);
  const auto start = std::chrono::steady_clock::now();
  PonderSearch();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  InputReady.store(0);
  EXPECT_EQ(ModeFlags.load(), flags);
  EXPECT_EQ(OutOfBookCount, 2);
  EXPECT_EQ(HistoryTop, -1);
  EXPECT_LT(seconds, 2.0);
}

}  // namespace
