// The PGN reader over thousands of damaged games: bytes changed, inserted,
// dropped, repeated and spliced, from a fixed seed so a failure repeats.
// Nothing here checks messages; the scanner must only return its codes,
// never overfill the history, and leave memory sound (run under the
// sanitizers).
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "console_capture.h"
#include "pgn_fixture.h"
#include "tests/fuzz/scan_one_input.h"

namespace {

const char* const Seeds[] = {
    "[Event \"Club \\\"Open\\\"\"]\n[Site \"Here\"]\n[Date \"2024.01.02\"]\n[White \"Kasparov, Garry\"]\n"
    "[Black \"Nobody\"]\n[Result \"1-0\"]\n[WhiteElo \"2700\"]\n[ECO \"C20\"]\n\n"
    "{Opening} 1. e4 {best by test} e5 (1... c5 2. Nf3 (2. c3 d5)) 2. Nf3 $1 Nc6 ; aside\n"
    "3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O 9. h3 Nb8 10. d4 Nbd7 1-0\n\n"
    "[Event \"Second\"]\n[White \"Anand\"]\n[WhiteTitle \"GM\"]\n[Result \"1/2-1/2\"]\n\n"
    "1. d4 Nf6 2. c4 e6 3. Nc3 Bb4 4. e3 0-0 5. Bd3 d5 1/2-1/2\n",
    "[FEN \"r3k2r/pppq1ppp/2n5/3pp3/8/2N5/PPPQ1PPP/R3K2R w KQkq d6 0 1\"]\n[Result \"*\"]\n\n"
    "1. exd6 O-O-O 2. O-O-O Qxd6 3. a4 *\n",
    "[Event \"crlf\"]\r\n[White \"Tarvok Chess 0.1\"]\r\n\r\n1. e4 {a\r\nb} e5 2. Nf3 Nc6 3. Bb5 a6 1-0\r\n",
    "1. e4 e5 2. Nf3 Nc6\n[Event \"next\"]\n1. d4 (1. c4 c5\n[White \"x\"]\n1. f4 e5 2. fxe5 d6 3. exd6 0-1\n",
};

// Bytes that matter to the tokenizer, favoured by the insertions.
constexpr char Significant[] = "[]{}()\"\\;%$*.-/0123456789\n\r\t =+#!?OKQRBNabcdefgh";

std::string Mutate(std::string text, std::mt19937& random) {
  auto below = [&random](std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(random) : 0; };
  const int edits = 1 + static_cast<int>(below(8));
  for (int e = 0; e < edits; ++e) {
    const std::size_t at = below(text.size() + 1);
    switch (below(7)) {
      case 0:  // any byte at all
        if (at < text.size()) text[at] = static_cast<char>(below(256));
        break;
      case 1:
        text.insert(at, 1, Significant[below(sizeof Significant - 1)]);
        break;
      case 2:
        text.erase(at, below(16));
        break;
      case 3:  // a stretch repeated, which makes long games and tokens
        text.insert(at, text.substr(at, below(64)));
        break;
      case 4:  // a splice of another seed
        text.insert(at, std::string(Seeds[below(std::size(Seeds))]).substr(0, below(200)));
        break;
      case 5:
        text.resize(at);
        break;
      default:
        text.insert(at, below(40), static_cast<char>(below(256)));
        break;
    }
  }
  return text;
}

using PgnMutations = PgnTest;

TEST_F(PgnMutations, TheReaderSurvivesDamagedInput) {
  std::mt19937 random(20240601);
  int unsound = 0;
  testing::internal::CaptureStdout();
  for (int i = 0; i < 3000; ++i) {
    const std::string text = Mutate(Seeds[i % std::size(Seeds)], random);
    if (!fuzz::ScanOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) ++unsound;
  }
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(unsound, 0);
}

}  // namespace
