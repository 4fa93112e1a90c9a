/*
 * Checks the score records kept in players.dat: how UpdatePlayer adds one result to a player's
 * line, how LoadPlayers fills PlayerTable from the file, and how ListCommand prints the table with
 * percentages. Most tests seed the file or start without one, run an update, and compare the whole
 * file text, so line order and spacing count too. The three numbers on a line are wins, losses and
 * draws as the engine sees them, not the opponent.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "board/engine_state.h"
#include "players/players.h"
#include "search/iterate.h"
#include "fresh_directory.h"

namespace {

// Each test runs in a fresh empty directory, since players.dat lives in the
// current directory.
class Players : public testing::Test {
 protected:
  // The flags are saved before ClearMode changes them. Both saved values are process-wide globals,
  // so TearDown must put them back for later tests in the same binary.
  void SetUp() override {
    directory_.Enter("tarvok_players");
    savedSide_ = SearchSide;
    savedFlags_ = ModeFlags.load();
    ClearMode(EngineMode);
  }

  void TearDown() override {
    directory_.Leave();
    SearchSide = savedSide_;
    ModeFlags = savedFlags_;
  }

  static void WriteFile(const char* name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }

  // At most 64 KB, so that a file replaced by a device cannot hang a test.
  static std::string ReadFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::string text(1 << 16, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read early, and gcount tells how much arrived. A
    // missing file gives 0 and so reads as an empty string.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
  }

  // GoogleTest allows one stdout capture at a time, so this must not be called while a test is
  // capturing.
  static std::string ListOutput(const char* arg) {
    testing::internal::CaptureStdout();
    ListCommand(arg);
    return testing::internal::GetCapturedStdout();
  }

  FreshDirectory directory_;
  int savedSide_ = White;
  std::uint32_t savedFlags_ = 0;
};

TEST_F(Players, FirstResultsCreateAndUpdateTheLine) {
  SearchSide = White;
  UpdatePlayer("Guest Player", "1-0 {White mates}", SearchSide);
  EXPECT_EQ(ReadFile("players.dat"), "GuestPlayer 1 0 0\n");
  UpdatePlayer("Guest Player", "1/2-1/2", SearchSide);
  EXPECT_EQ(ReadFile("players.dat"), "GuestPlayer 1 0 1\n");
  // One win and one draw in two games: (1 + 0.5) / 2 = 75%.
  EXPECT_EQ(ListOutput(""), "GuestPlayer 75% 1 0 1\n");
}

TEST_F(Players, ResultCountsFromTheEnginesSide) {
  struct Case {
    int side;
    const char* result;
    const char* line;
  };
  // Text after the score is ignored, and a result that is neither 1-0 nor 0-1, even "*" or an
  // empty one, counts as a draw.
  const Case cases[] = {
      {White, "1-0 {White mates}", "Opp 1 0 0\n"}, {Black, "1-0 {White mates}", "Opp 0 1 0\n"},
      {White, "0-1 {Black mates}", "Opp 0 1 0\n"}, {Black, "0-1", "Opp 1 0 0\n"},
      {White, "1/2-1/2", "Opp 0 0 1\n"},           {Black, "*", "Opp 0 0 1\n"},
      {White, "", "Opp 0 0 1\n"},
  };
  for (const Case& c : cases) {
    // Without this the counts of the previous case would add up in the same line.
    std::remove("players.dat");
    SearchSide = c.side;
    UpdatePlayer("Opp", c.result, SearchSide);
    EXPECT_EQ(ReadFile("players.dat"), c.line) << c.result << " side " << c.side;
  }
}

TEST_F(Players, OnlyTheWholeNameTakesTheResult) {
  // Neither a stored prefix of the name nor a longer stored name is the
  // player; a nameless record is nobody.
  WriteFile("players.dat", "A 2 0 0\nAl 3 0 0\nAlice 4 0 0\nAlicia 5 0 0\n");
  SearchSide = White;
  UpdatePlayer("Alice", "0-1", SearchSide);
  // Alice now scores 4 of 5, 80%, and stands ahead of the three 100% records, which keep their
  // order.
  EXPECT_EQ(ReadFile("players.dat"), "Alice 4 1 0\nA 2 0 0\nAl 3 0 0\nAlicia 5 0 0\n");
  UpdatePlayer("Ali", "1-0", SearchSide);
  EXPECT_EQ(ReadFile("players.dat"), "Alice 4 1 0\nA 2 0 0\nAl 3 0 0\nAlicia 5 0 0\nAli 1 0 0\n");
  LoadPlayers();
  EXPECT_EQ(FindPlayer("Alice"), 0);
  EXPECT_EQ(FindPlayer("Alic"), -1);
  EXPECT_EQ(FindPlayer(""), -1);
}

// SearchSide is left alone here, so the third argument by itself must decide whose win it is.
TEST_F(Players, ResultsFollowTheSideTheEnginePlayed) {
  struct Case {
    const char* result;
    int engine;
    const char* line;
  };
  const Case cases[] = {
      {"1-0", White, "Opp 1 0 0\n"}, {"1-0", Black, "Opp 0 1 0\n"}, {"0-1", Black, "Opp 1 0 0\n"},
      {"0-1", White, "Opp 0 1 0\n"}, {"1/2-1/2", Black, "Opp 0 0 1\n"},
  };
  for (const Case& c : cases) {
    std::remove("players.dat");
    UpdatePlayer("Opp", c.result, c.engine);
    EXPECT_EQ(ReadFile("players.dat"), c.line) << c.result << " engine " << c.engine;
  }
  // A game in which the engine played no side is recorded nowhere.
  std::remove("players.dat");
  testing::internal::CaptureStdout();
  UpdatePlayer("Opp", "1-0", -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "No result recorded: the engine played no side in this game\n");
  EXPECT_FALSE(std::filesystem::exists("players.dat"));
}

TEST_F(Players, LinesThatAreNoRecordSurviveEveryUpdate) {
  // Four ways to fail as a record: a count that is no number, free text, a name of 60 characters,
  // and a fourth count.
  const std::string odd = "Broken 4 x\nhand written note\n" + std::string(60, 'N') + " 1 2 3\nC 1 2 3 4\n";
  WriteFile("players.dat", "Alice 1 2 3\n" + odd + "Bob 5 6 7\n");
  testing::internal::CaptureStdout();
  LoadPlayers();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Warning: 4 line(s) of players.dat are not player records; they are kept as they are\n");
  ASSERT_EQ(PlayerCount, 2);
  EXPECT_STREQ(PlayerTable[1].name, "Bob");
  EXPECT_EQ(PlayerTable[1].wins, 5);
  testing::internal::CaptureStdout();
  UpdatePlayer("Bob", "1-0", White);
  testing::internal::GetCapturedStdout();
  // The odd lines move behind the records but keep their text and their order among themselves.
  EXPECT_EQ(ReadFile("players.dat"), "Alice 1 2 3\nBob 6 6 7\n" + odd);
}

TEST_F(Players, CountsNearTheLimitNeitherWrapNorOverflow) {
  // 2147483647 is the largest signed 32-bit value, so one more win needs a wider type.
  WriteFile("players.dat", "Big 2147483647 9223372036854775 0\n");
  UpdatePlayer("Big", "1-0", White);
  EXPECT_EQ(ReadFile("players.dat"), "Big 2147483648 9223372036854775 0\n");
  WriteFile("players.dat", "Top 999999999999999999 999999999999999999 999999999999999999\n");
  // The three counts sum to about 3e18, which fits in 64 bits, but a hundred times that does not;
  // the percentage must still come out as 1.5 / 3.
  EXPECT_EQ(ListOutput("name"), "Top 50% 999999999999999999 999999999999999999 999999999999999999\n");
}

TEST_F(Players, ANameLongerThanTheFieldReadsBackAsTheSamePlayer) {
  const std::string name(70, 'x');
  UpdatePlayer(name.c_str(), "1-0", White);
  // The second update has to find the shortened name the first one stored; otherwise there would
  // be no single record with 2 wins.
  UpdatePlayer(name.c_str(), "1-0", White);
  LoadPlayers();
  ASSERT_EQ(PlayerCount, 1);
  EXPECT_EQ(PlayerTable[0].wins, 2);
}

TEST_F(Players, EveryLineBeyondFiveHundredSurvivesAnUpdate) {
  std::string text;
  char line[32];
  for (int i = 0; i < 600; i++) {
    std::snprintf(line, sizeof line, "P%03d %d 1 0\n", i, i % 7);
    text += line;
  }
  WriteFile("players.dat", text);
  SearchSide = Black;
  UpdatePlayer("P599", "0-1", SearchSide);

  LoadPlayers();
  ASSERT_EQ(PlayerCount, 600);
  // Exactly 600 records, each with an index in range and none seen twice, means that no player was
  // lost. Checking by name leaves the order free.
  bool seen[600] = {};
  for (const PlayerRecord& p : PlayerTable) {
    int i = std::atoi(p.name + 1);
    ASSERT_TRUE(i >= 0 && i < 600) << p.name;
    EXPECT_FALSE(seen[i]) << p.name;
    seen[i] = true;
    // P599 starts with 599 % 7 = 4 wins and must end with 5, as 0-1 is a win for an engine playing
    // Black.
    EXPECT_EQ(p.wins, i % 7 + (i == 599 ? 1 : 0)) << p.name;
    EXPECT_EQ(p.losses, 1) << p.name;
  }
}

TEST_F(Players, PlayerWithoutGamesScoresZero) {
  WriteFile("players.dat", "Zero 0 0 0\nAnn 1 1 0\n");
  EXPECT_EQ(ListOutput(""), "Zero  0% 0 0 0\nAnn 50% 1 1 0\n");
  // "score" lists the best first and "reverse" the lowest first; a player with no games must not
  // cause a division by zero.
  EXPECT_EQ(ListOutput("score"), "Ann 50% 1 1 0\nZero  0% 0 0 0\n");
  EXPECT_EQ(ListOutput("reverse"), "Zero  0% 0 0 0\nAnn 50% 1 1 0\n");
}

TEST_F(Players, BlanksNeverReachTheFile) {
  SearchSide = White;
  UpdatePlayer(" Deep\tBlue ", "1-0", SearchSide);
  // Spaces separate the fields of a line, so a blank inside a name would make it unreadable as a
  // record.
  EXPECT_EQ(ReadFile("players.dat"), "DeepBlue 1 0 0\n");
  // A name of blanks only has nothing to store under.
  UpdatePlayer("  ", "1-0", SearchSide);
  UpdatePlayer("", "1-0", SearchSide);
  EXPECT_EQ(ReadFile("players.dat"), "DeepBlue 1 0 0\n");
}

TEST_F(Players, UpdateReplacesTheFileWholeThroughATemporaryFile) {
  WriteFile("players.dat", "Ann 1 0 0\n");
  // A second name for the old file shows that it was replaced, not rewritten
  // in place: a crash during the write could then only lose the new file.
  ASSERT_EQ(link("players.dat", "old.dat"), 0);
  SearchSide = White;
  UpdatePlayer("Ann", "1-0", SearchSide);
  EXPECT_EQ(ReadFile("players.dat"), "Ann 2 0 0\n");
  // Both names are hard links to one file, so writing in place would show 2 wins here as well.
  EXPECT_EQ(ReadFile("old.dat"), "Ann 1 0 0\n");
  EXPECT_FALSE(std::filesystem::exists("players.dat.tmp"));
}

TEST_F(Players, FailedWriteKeepsTheOldFileAndSaysWhy) {
  WriteFile("players.dat", "Ann 1 0 0\n");
  SearchSide = White;
  struct Case {
    const char* what;
    // Puts an obstacle at the temporary file's name, which makes the update fail at a chosen
    // stage.
    void (*block)();
    const char* reason;
  };
  const Case cases[] = {
      // The temporary file cannot be created.
      {"unwritable", [] { std::filesystem::create_directory("players.dat.tmp"); }, "Is a directory"},
      // Every write fails as on a full disk.
      {"full disk", [] { std::filesystem::create_symlink("/dev/full", "players.dat.tmp"); }, "No space left on device"},
  };
  for (const Case& c : cases) {
    // Not every system has /dev/full, and a dangling link would not produce the expected error.
    if (std::string(c.what) == "full disk" && !std::filesystem::exists("/dev/full")) continue;
    c.block();
    testing::internal::CaptureStdout();
    UpdatePlayer("Ann", "1-0", SearchSide);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("Cannot write to file players.dat: ") + c.reason + "\n")
        << c.what;
    // Had the temporary file been renamed despite the error, players.dat would now be the link to
    // /dev/full, whose reads never end.
    ASSERT_FALSE(std::filesystem::is_symlink("players.dat")) << c.what;
    EXPECT_EQ(ReadFile("players.dat"), "Ann 1 0 0\n") << c.what;
    // Clears the directory or the link itself, not its target, so that the next case can create
    // its own under the same name.
    std::filesystem::remove_all("players.dat.tmp");
  }
}

}  // namespace
