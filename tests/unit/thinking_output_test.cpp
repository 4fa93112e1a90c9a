#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "search_fixture.h"

namespace {

class ThinkingOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureSearchReady();
    ClearTransTables();
  }
  void TearDown() override {
    DepthLimit = 0;
    ModeFlags.store(HashOn | NullMoveOn);
  }
};

// The lines of a search's output, cut at newlines; the progress lines that
// carriage returns overwrite are dropped from each.
std::vector<std::string> ShownLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    std::size_t cr = line.rfind('\r');
    lines.push_back(cr == std::string::npos ? line : line.substr(cr + 1));
  }
  return lines;
}

// A person's thinking line: depth and marker, seconds, score, nodes, then
// the moves; a long variation goes on in lines that begin with four tabs,
// each taken up after about 32 characters.
TEST_F(ThinkingOutput, ColumnsAndContinuationLines) {
  // A pawn ending: cheap to search deep, with a long principal variation.
  SetPosition("8/8/8/4k3/8/8/4P3/4K3 w - -");
  const std::string out = SearchToDepth(11, true);
  const std::regex head(R"( ?\d[.&+-] {0,6}\d+\.\d\d {0,6}-?\d+ {0,9}\d+\t( \S+)*)");
  int heads = 0, continuations = 0;
  for (const std::string& line : ShownLines(out)) {
    if (line.rfind("\t\t\t\t", 0) == 0) {
      ++continuations;
      EXPECT_LE(line.size(), 4 + 32 + 8u) << line;
    } else if (std::regex_match(line, head)) {
      ++heads;
      EXPECT_NE(line.substr(0, 3), " 1&") << "no new-best lines in the first iteration";
      const std::size_t tab = line.find('\t');
      EXPECT_LE(line.size() - tab, 1 + 32 + 8u) << line;
    }
  }
  EXPECT_GE(heads, 7);
  EXPECT_GT(continuations, 0) << out;
}

// For the protocol: no progress lines, no new-best lines, time in
// centiseconds, and the move sent as "move".
TEST_F(ThinkingOutput, EngineModeForm) {
  SetStartPosition();
  DepthLimit = 5;
  ModeFlags.store(HashOn | NullMoveOn | ShowThinking | EngineMode);
  const std::string out = Printed(Iterate);
  EXPECT_EQ(out.find('\r'), std::string::npos);
  EXPECT_EQ(out.find('&'), std::string::npos);
  const std::regex line(R"(\d[.+-] -?\d+ \d+ \d+\t( \S+)*)");
  int lines = 0;
  for (const std::string& text : ShownLines(out))
    if (std::regex_match(text, line)) ++lines;
  EXPECT_GE(lines, 5) << out;
  EXPECT_NE(out.find("move "), std::string::npos);
}

}  // namespace
