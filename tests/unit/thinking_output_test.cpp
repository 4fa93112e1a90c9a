#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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

// For the protocol: every line is one a front end reads. Thinking lines are
// depth, score, centiseconds and nodes separated by blanks, then the whole
// variation on the same line (a fail high or low marked with ! or ?); the
// settings of the search go out as a comment line; the move as "move".
TEST_F(ThinkingOutput, EngineModeForm) {
  struct Case {
    const char* fen;
    int depth;
  };
  // The start position, and the pawn ending whose long variation a person
  // sees broken into continuation lines.
  const Case cases[] = {{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5},
                        {"8/8/8/4k3/8/8/4P3/4K3 w - -", 11}};
  const std::regex thinking(R"(\d+ -?\d+ \d+ \d+( \S+)+)");
  for (const Case& c : cases) {
    SetPosition(c.fen);
    ClearTransTables();
    DepthLimit = c.depth;
    ModeFlags.store(HashOn | NullMoveOn | ShowThinking | EngineMode);
    const std::string out = Printed(Iterate);
    EXPECT_EQ(out.find('\r'), std::string::npos);
    EXPECT_EQ(out.find('\t'), std::string::npos) << out;
    int lines = 0, longest = 0, moves = 0;
    for (const std::string& text : ShownLines(out)) {
      if (std::regex_match(text, thinking)) {
        ++lines;
        longest = std::max(longest, static_cast<int>(std::count(text.begin(), text.end(), ' ')) - 3);
      } else if (text.rfind("move ", 0) == 0) {
        ++moves;
      } else {
        EXPECT_EQ(text.rfind("# ", 0), 0u) << "not a protocol line: " << text;
      }
    }
    EXPECT_GE(lines, c.depth) << out;
    EXPECT_EQ(moves, 1) << out;
    if (c.depth == 11) {
      EXPECT_GE(longest, 8) << "the variation goes on in one line\n" << out;
    }
  }
}

// The centiseconds of the protocol line match the seconds a person sees.
TEST_F(ThinkingOutput, EngineModeTimeInCentiseconds) {
  SetPosition("r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ -");
  DepthLimit = 8;
  ModeFlags.store(HashOn | NullMoveOn | ShowThinking | EngineMode);
  const double start = ClockSeconds();
  const std::string out = Printed(Iterate);
  const double seconds = ClockSeconds() - start;
  long lastCentiseconds = -1;
  for (const std::string& text : ShownLines(out)) {
    long depth, score, cs, nodes;
    if (std::sscanf(text.c_str(), "%ld %ld %ld %ld", &depth, &score, &cs, &nodes) == 4) lastCentiseconds = cs;
  }
  ASSERT_GE(lastCentiseconds, 0) << out;
  EXPECT_LE(lastCentiseconds, seconds * 100 + 1);
  EXPECT_GE(lastCentiseconds, seconds * 100 * 0.5 - 5) << out;
}

}  // namespace
