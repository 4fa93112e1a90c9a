// The command interpreter over damaged command streams: lines changed,
// spliced, repeated and cut, from a fixed seed so a failure repeats. After
// every line the position must still be playable and consistent (run under
// the sanitizers for memory faults).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <random>
#include <string>

#include "board_fixture.h"
#include "search/transposition.h"
#include "tests/fuzz/run_command_lines.h"

namespace {

// Each string is a whole session, one command per line, and mixes settings, positions, moves and
// file commands so that later lines depend on state left by earlier ones.
const char* const Seeds[] = {
    "new\ne4\ne5\nNf3\nundo\nremove\nshow game\nswitch\nundo\nforce\nd4\nd5\nc4\ndxc4\nshow board\n",
    "force\nsetboard r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 3 3\nNf6\nNc3\npgnsave g.pgn\n"
    "pgnload g.pgn\nsetboard hello\nsetboard rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e3 0 1\n"
    "setboard 4k3/8/8/8/8/8/8/P3K3 w - - 0 1\nepd 8/8/8/8/8/8/8/K6k w - - bm Kb1; id \"x\";\nepdsave p.epd\n"
    "epdload p.epd 1\nepdload next\ngo\n",
    "xboard\nprotover 2\nnew\nforce\nsetboard K1K5/8/8/8/8/8/8/7k w - - 0 1\ngo\ne2e4\n"
    "setboard 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1\nRd8\nundo\nh3\nremove\nwhite\nblack\nresult 1-0\n"
    "name X\nresult 0-1\nst 1\nhint\nedit\n",
    "force\nsetboard 4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1\nexd6\nswitch\nKe7\nundo\nswitch\nKd7\nremove\n"
    "setboard 4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1\nO-O\nwhite\nblack\nO-O-O\n",
};

// Fragments of position text. Dropped into a setboard or epd line they give positions that are
// nearly right, such as one with a second king, which get further than random letters would.
constexpr const char* Pieces[] = {"K", "k", "P", "p", "Q", "8", "/", " w ", " b ", " - ", "e3", "e6", "KQkq"};

// Applies one to six edits in turn, each working on the result of the one before. The text is
// taken by value, so the seed stays whole.
std::string Mutate(std::string text, std::mt19937& random) {
  // Gives a number from 0 to n - 1. For n = 0 the subtraction would wrap to a huge bound, so 0 is
  // returned without drawing.
  auto below = [&random](std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(random) : 0; };
  const int edits = 1 + static_cast<int>(below(6));
  for (int e = 0; e < edits; ++e) {
    // The position may equal the length, so that text can also be added at the very end; erase and
    // substr accept that position too.
    const std::size_t at = below(text.size() + 1);
    switch (below(6)) {
      case 0:
        // 32 + 0..94 covers the printable ASCII characters, 32 to 126. The test on the length is
        // needed because the position may be one past the last character.
        if (at < text.size()) text[at] = static_cast<char>(32 + below(95));
        break;
      case 1:
        text.insert(at, Pieces[below(std::size(Pieces))]);
        break;
      case 2:
        text.erase(at, below(12));
        break;
      case 3:
        text.insert(at, text.substr(at, below(80)));
        break;
      case 4:
      {
        const std::string other = Seeds[below(std::size(Seeds))];
        text.insert(at, other.substr(below(other.size()), below(160)));
        break;
      }
      default:
        text.insert(at, 1, '\n');
        break;
    }
  }
  return text;
}

TEST(CommandMutations, EveryLineLeavesAPlayableConsistentPosition) {
  EnsureBoardReady();
  if (HashSize == 0) {
    SetHashSize(1024);
    AllocateHashTables();
  }
  const auto old = std::filesystem::current_path();
  const auto dir = std::filesystem::temp_directory_path() / ("tarvok-commands-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The save commands in the seeds use bare file names, so the working directory decides where
  // they write. The process id in its name keeps parallel runs apart.
  std::filesystem::current_path(dir);
  std::mt19937 random(20261222);
  std::string failures;
  testing::internal::CaptureStdout();
  for (int i = 0; i < 600; ++i) {
    // Rounds 0 to 3 run the seeds unchanged; round 4 damages seed 0, round 5 seed 1, and so on.
    // The generator carries on between rounds, so repeating a failure means running the rounds
    // before it as well.
    const std::string text = i < 4 ? Seeds[i] : Mutate(Seeds[i % std::size(Seeds)], random);
    // A file saved in one round must not be there for a load in the next, or the result would
    // depend on more than the text reported.
    fuzz::RemoveFilesHere();
    if (const char* wrong = fuzz::RunCommandLines(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))
      failures += std::string(wrong) + " after:\n" + text + "\n";
  }
  testing::internal::GetCapturedStdout();
  fuzz::StartInput();
  ModeFlags.store(0);
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(failures, "");
}

}  // namespace
