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

namespace {

// Each test runs in a fresh empty directory, since players.dat lives in the
// current directory.
class Players : public testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvok_players_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
    savedSide_ = SearchSide;
    savedFlags_ = ModeFlags.load();
    ClearMode(EngineMode);
  }

  void TearDown() override {
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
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
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
  }

  static std::string ListOutput(const char* arg) {
    testing::internal::CaptureStdout();
    ListCommand(arg);
    return testing::internal::GetCapturedStdout();
  }

  std::filesystem::path home_;
  std::filesystem::path dir_;
  int savedSide_ = White;
  std::uint32_t savedFlags_ = 0;
};

TEST_F(Players, FirstResultsCreateAndUpdateTheLine) {
  SearchSide = White;
  UpdatePlayer("Guest Player", "1-0 {White mates}");
  EXPECT_EQ(ReadFile("players.dat"), "GuestPlayer 1 0 0\n");
  UpdatePlayer("Guest Player", "1/2-1/2");
  EXPECT_EQ(ReadFile("players.dat"), "GuestPlayer 1 0 1\n");
  EXPECT_EQ(ListOutput(""), "GuestPlayer 75% 1 0 1\n");
}

TEST_F(Players, ResultCountsFromTheEnginesSide) {
  struct Case {
    int side;
    const char* result;
    const char* line;
  };
  const Case cases[] = {
      {White, "1-0 {White mates}", "Opp 1 0 0\n"}, {Black, "1-0 {White mates}", "Opp 0 1 0\n"},
      {White, "0-1 {Black mates}", "Opp 0 1 0\n"}, {Black, "0-1", "Opp 1 0 0\n"},
      {White, "1/2-1/2", "Opp 0 0 1\n"},           {Black, "*", "Opp 0 0 1\n"},
      {White, "", "Opp 0 0 1\n"},
  };
  for (const Case& c : cases) {
    std::remove("players.dat");
    SearchSide = c.side;
    UpdatePlayer("Opp", c.result);
    EXPECT_EQ(ReadFile("players.dat"), c.line) << c.result << " side " << c.side;
  }
}

TEST_F(Players, StoredNameThatIsAPrefixTakesTheResult) {
  WriteFile("players.dat", "Guest 2 0 0\n");
  SearchSide = White;
  UpdatePlayer("GuestPlayer", "0-1");
  EXPECT_EQ(ReadFile("players.dat"), "Guest 2 1 0\n");

  // The other way round a longer stored name is no match.
  WriteFile("players.dat", "GuestPlayer 2 0 0\n");
  UpdatePlayer("Guest", "1-0");
  EXPECT_EQ(ReadFile("players.dat"), "GuestPlayer 2 0 0\nGuest 1 0 0\n");
}

TEST_F(Players, FindPlayerTakesTheFirstPrefixInTableOrder) {
  WriteFile("players.dat", "Alice 0 0 0\nGuestP 1 0 0\nGuest 2 0 0\n");
  LoadPlayers();
  EXPECT_EQ(FindPlayer("GuestPlayer"), 1);
  EXPECT_EQ(FindPlayer("Guest"), 2);
  EXPECT_EQ(FindPlayer("Alice"), 0);
  EXPECT_EQ(FindPlayer("Ali"), -1);
  EXPECT_EQ(FindPlayer("Bob"), -1);
}

TEST_F(Players, LinesMissingAFieldAreNotCounted) {
  WriteFile("players.dat", "Alice 1 2 3\nBroken 4 x\nBob 5 6 7\n");
  LoadPlayers();
  // The broken line's fields are dropped; scanning picks up again at Bob.
  ASSERT_EQ(PlayerCount, 2);
  EXPECT_STREQ(PlayerTable[0].name, "Alice");
  EXPECT_STREQ(PlayerTable[1].name, "Bob");
  EXPECT_EQ(PlayerTable[1].wins, 5);
  EXPECT_EQ(PlayerTable[1].draws, 7);
}

TEST_F(Players, ListOrders) {
  // Ann 1 of 4 (25), Bea 3 of 4 (75), Cid 2 of 4 (50), in a shuffled file.
  WriteFile("players.dat", "Cid 2 2 0\nBea 3 1 0\nAnn 1 3 0\n");
  const std::string ann = "Ann 25% 1 3 0\n", bea = "Bea 75% 3 1 0\n", cid = "Cid 50% 2 2 0\n";
  struct Case {
    const char* arg;
    std::string expected;
  };
  const Case cases[] = {
      {"score", bea + cid + ann},      {"scoreboard", bea + cid + ann}, {"reverse", ann + cid + bea},
      {"name", ann + bea + cid},       {"", cid + bea + ann},           {"rscore", cid + bea + ann},
      {"sco", cid + bea + ann},
  };
  for (const Case& c : cases) EXPECT_EQ(ListOutput(c.arg), c.expected) << "list " << c.arg;

  // An update writes the file worst result first, which the plain list shows.
  SearchSide = White;
  UpdatePlayer("Cid", "1/2-1/2");  // Cid 2 2 1: (2 + 0) * 100 / 5 = 40
  EXPECT_EQ(ReadFile("players.dat"), "Ann 1 3 0\nCid 2 2 1\nBea 3 1 0\n");
  EXPECT_EQ(ListOutput(""), ann + "Cid 50% 2 2 1\n" + bea);
}

TEST_F(Players, ScoreOrderCountsDrawsOnlyInPairs) {
  // Whole-number keys: 1 draw of 2 games is (0 + 0) * 100 / 2 = 0, the same as
  // a lost game, so the two keep their file order; 2 draws of 4 make 25.
  WriteFile("players.dat", "Lost 0 1 0\nHalf 0 1 1\nPair 0 2 2\n");
  EXPECT_EQ(ListOutput("score"), "Pair 25% 0 2 2\nLost  0% 0 1 0\nHalf 25% 0 1 1\n");
}

TEST_F(Players, HelpListsTheOrderWords) {
  const std::string help =
      "name    - list known players alphabetically\n"
      "score   - list by Tarvok best result first \n"
      "reverse - list by Tarvok worst result first\n";
  WriteFile("players.dat", "Ann 1 0 0\n");
  EXPECT_EQ(ListOutput("?"), help);
  EXPECT_EQ(ListOutput("?name"), help);
}

TEST_F(Players, NoFileListsNothing) { EXPECT_EQ(ListOutput("name"), ""); }

// Puts text on standard input for the duration of one listing, through a
// pipe whose writing end is closed, so a wait for a key never blocks.
class StdinFeed {
 public:
  explicit StdinFeed(const char* text) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    EXPECT_EQ(write(ends[1], text, std::char_traits<char>::length(text)),
              static_cast<ssize_t>(std::char_traits<char>::length(text)));
    close(ends[1]);
    saved_ = dup(STDIN_FILENO);
    dup2(ends[0], STDIN_FILENO);
    close(ends[0]);
    std::clearerr(stdin);
  }
  ~StdinFeed() {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
    std::clearerr(stdin);
  }
  // What the listing left unread.
  static std::string Rest() {
    std::string rest;
    for (int c; (c = std::getchar()) != EOF;) rest += static_cast<char>(c);
    return rest;
  }

 private:
  int saved_ = -1;
};

std::string ElevenPlayers() {
  std::string text;
  for (char c = 'a'; c <= 'k'; c++) text += std::string("Player") + c + " 1 0 0\n";
  return text;
}

std::string ListedLines(char from, char to) {
  std::string text;
  for (char c = from; c <= to; c++) text += std::string("Player") + c + " 100% 1 0 0\n";
  return text;
}

TEST_F(Players, ListPausesAfterEveryTenthLine) {
  WriteFile("players.dat", ElevenPlayers());
  StdinFeed feed("xy");
  EXPECT_EQ(ListOutput(""), ListedLines('a', 'j') + "[Type a character to continue.]\n" + ListedLines('k', 'k'));
  EXPECT_EQ(StdinFeed::Rest(), "y");  // one key press taken, no second pause
}

TEST_F(Players, ListDoesNotPauseInEngineMode) {
  WriteFile("players.dat", ElevenPlayers());
  SetMode(EngineMode);
  StdinFeed feed("ping 1\n");
  EXPECT_EQ(ListOutput(""), ListedLines('a', 'k'));
  EXPECT_EQ(StdinFeed::Rest(), "ping 1\n");  // the front end's input is left alone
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
  UpdatePlayer("P599", "0-1");

  LoadPlayers();
  ASSERT_EQ(PlayerCount, 600);
  bool seen[600] = {};
  for (const PlayerRecord& p : PlayerTable) {
    int i = std::atoi(p.name + 1);
    ASSERT_TRUE(i >= 0 && i < 600) << p.name;
    EXPECT_FALSE(seen[i]) << p.name;
    seen[i] = true;
    EXPECT_EQ(p.wins, i % 7 + (i == 599 ? 1 : 0)) << p.name;
    EXPECT_EQ(p.losses, 1) << p.name;
  }
}

TEST_F(Players, PlayerWithoutGamesScoresZero) {
  WriteFile("players.dat", "Zero 0 0 0\nAnn 1 1 0\n");
  EXPECT_EQ(ListOutput(""), "Zero  0% 0 0 0\nAnn 50% 1 1 0\n");
  EXPECT_EQ(ListOutput("score"), "Ann 50% 1 1 0\nZero  0% 0 0 0\n");
  EXPECT_EQ(ListOutput("reverse"), "Zero  0% 0 0 0\nAnn 50% 1 1 0\n");
}

TEST_F(Players, BlanksNeverReachTheFile) {
  SearchSide = White;
  UpdatePlayer(" Deep\tBlue ", "1-0");
  EXPECT_EQ(ReadFile("players.dat"), "DeepBlue 1 0 0\n");
  // A name of blanks only has nothing to store under.
  UpdatePlayer("  ", "1-0");
  UpdatePlayer("", "1-0");
  EXPECT_EQ(ReadFile("players.dat"), "DeepBlue 1 0 0\n");
}

TEST_F(Players, UpdateReplacesTheFileWholeThroughATemporaryFile) {
  WriteFile("players.dat", "Ann 1 0 0\n");
  // A second name for the old file shows that it was replaced, not rewritten
  // in place: a crash during the write could then only lose the new file.
  ASSERT_EQ(link("players.dat", "old.dat"), 0);
  SearchSide = White;
  UpdatePlayer("Ann", "1-0");
  EXPECT_EQ(ReadFile("players.dat"), "Ann 2 0 0\n");
  EXPECT_EQ(ReadFile("old.dat"), "Ann 1 0 0\n");
  EXPECT_FALSE(std::filesystem::exists("players.dat.tmp"));
}

TEST_F(Players, FailedWriteKeepsTheOldFileSilently) {
  WriteFile("players.dat", "Ann 1 0 0\n");
  SearchSide = White;
  struct Case {
    const char* what;
    void (*block)();
  };
  const Case cases[] = {
      // The temporary file cannot be created.
      {"unwritable", [] { std::filesystem::create_directory("players.dat.tmp"); }},
      // Every write fails as on a full disk.
      {"full disk", [] { std::filesystem::create_symlink("/dev/full", "players.dat.tmp"); }},
  };
  for (const Case& c : cases) {
    if (std::string(c.what) == "full disk" && !std::filesystem::exists("/dev/full")) continue;
    c.block();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    UpdatePlayer("Ann", "1-0");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.what;
    ASSERT_FALSE(std::filesystem::is_symlink("players.dat")) << c.what;
    EXPECT_EQ(ReadFile("players.dat"), "Ann 1 0 0\n") << c.what;
    std::filesystem::remove("players.dat.tmp");
  }
}

}  // namespace
