// The help text against the command table: every command the interpreter
// accepts is explained, and nothing is explained that it does not accept.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "console_capture.h"
#include "frontend/dispatch.h"
#include "frontend/help.h"

TEST(Help, EveryCommandOfTheTableHasItsOwnEntry) {
  for (const CommandRow* row = CommandTable; row->name; ++row) {
    SCOPED_TRACE(row->name);
    const char* header = HelpHeaderFor(row->name);
    ASSERT_NE(header, nullptr) << "no help entry for the command " << row->name;
    // help NAME shows that entry, not another one that merely begins with
    // the same letters (help epd is not the help of epdload), and the entry
    // has a description.
    const std::string out = TypeLine((std::string("help ") + row->name).c_str());
    EXPECT_EQ(out.rfind(std::string(header) + "\n", 0), 0u) << out;
    const std::size_t second = out.find('\n') + 1;
    ASSERT_LT(second, out.size()) << out;
    EXPECT_EQ(out[second], ' ') << out;
  }
}

TEST(Help, TheListNamesEveryCommandOnceAndNothingElse) {
  std::set<std::string> commands{"^C"};  // the interrupt key is explained too
  for (const CommandRow* row = CommandTable; row->name; ++row) commands.insert(row->name);

  const std::string out = TypeLine("help");
  ASSERT_EQ(out.rfind("List of commands: (help COMMAND to get more help)\n", 0), 0u) << out;
  std::multiset<std::string> listed;
  std::size_t at = out.find('\n') + 1;
  while (at < out.size()) {
    const std::size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == ':') continue;  // a group title
    for (std::size_t i = 0; i < line.size();) {
      while (i < line.size() && line[i] == ' ') ++i;
      const std::size_t j = line.find(' ', i);
      if (i < line.size()) listed.insert(line.substr(i, j - i));
      i = j == std::string::npos ? line.size() : j;
    }
  }
  for (const std::string& word : listed) {
    EXPECT_EQ(listed.count(word), 1u) << word;
    EXPECT_TRUE(commands.count(word)) << "help lists " << word << ", which is no command";
  }
  for (const std::string& word : commands) EXPECT_TRUE(listed.count(word)) << word << " is missing from the list";
}
