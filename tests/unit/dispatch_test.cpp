#include <gtest/gtest.h>

#include <cstring>

#include "frontend/dispatch.h"
#include "frontend/input.h"

TEST(SameWord, ComparesWholeFirstWordsCaseSensitively) {
  struct Case {
    const char* text;
    const char* word;
    bool same;
  } cases[] = {
      {"hash", "hash", true},      {"hash on", "hash", true},   {"hash\ton", "hash", true},
      {"hashsize", "hash", false}, {"hash", "hashsize", false}, {"Go", "go", false},
      {"go", "go now", true},      {"", "", true},              {"", "go", false},
      {" go", "go", false},        {"off", "off", true},        {"of", "off", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameWord(c.text, c.word), c.same) << c.text << " / " << c.word;
}

TEST(DispatchLine, CutsTheLineIntoThreeWordPointers) {
  std::strcpy(InputLine, "  zz 40  5 0 \t\n");
  // An unknown command word is answered as an illegal move; only the cut matters here.
  testing::internal::CaptureStdout();
  DispatchLine();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Illegal move: zz 40  5 0\n");
  EXPECT_STREQ(CmdWord, "zz 40  5 0");
  EXPECT_STREQ(CmdArg, "40  5 0");
  EXPECT_STREQ(CmdArg2, "5 0");
}

TEST(DispatchLine, BlankLineLeavesEveryWordEmpty) {
  std::strcpy(InputLine, "   \n");
  testing::internal::CaptureStdout();
  DispatchLine();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Illegal move: \n");
  EXPECT_STREQ(CmdWord, "");
  EXPECT_STREQ(CmdArg, "");
  EXPECT_STREQ(CmdArg2, "");
}
