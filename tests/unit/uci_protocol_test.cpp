// The Universal Chess Interface fed from a queue, as the GUI's lines arrive:
// every go gets exactly one bestmove, legal in the position it was asked
// for (or 0000 where there is none), every pv is a legal line, and damaged
// protocol scripts from a fixed seed never break the engine.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/engine_state.h"
#include "board/makemove.h"
#include "frontend/options.h"
#include "frontend/uci.h"
#include "frontend/uci_reader.h"
#include "notation/epd.h"
#include "search/search_limits.h"
#include "search/transposition.h"
#include "search/time_control.h"
#include "tests/fuzz/uci_one_input.h"

namespace {

// The protocol's set-up for a test, and back to the program's defaults after
// it: the search's report hooks must not stay behind for other tests.
class UciProtocol : public testing::Test {
 protected:
  void SetUp() override {
    PrepareUci(StartOptions{}, false);
    UciSettings = UciSettingValues{};
    PositionRefused = false;
  }
  void TearDown() override {
    IterationReport = nullptr;
    RootMoveReport = nullptr;
    SearchInputPoll = nullptr;
    SearchLimits = SearchLimitSet{};
    DepthLimit = 0;
    ModeFlags.store(0, std::memory_order_relaxed);
  }

  // Feeds the lines and runs them; returns what the engine answered, line
  // by line. The lines behind a go are already waiting when it searches, as
  // when a GUI sends them at once.
  std::vector<std::string> Run(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) QueueUciLine(line);
    testing::internal::CaptureStdout();
    while (UciLineWaiting() && RunUciLine(NextUciLine())) {
    }
    std::istringstream out(testing::internal::GetCapturedStdout());
    std::vector<std::string> answers;
    for (std::string line; std::getline(out, line);) answers.push_back(line);
    ClearMode(QuitPending);
    return answers;
  }
};

std::vector<std::string> Words(const std::string& line) {
  std::istringstream split(line);
  std::vector<std::string> words;
  for (std::string w; split >> w;) words.push_back(w);
  return words;
}

// Whether the coordinate moves are a legal line from the position of `fen`.
bool LegalLineFrom(const std::string& fen, const std::vector<std::string>& moves) {
  if (ReadEpdLine(fen.c_str()) != 0) return false;
  HistoryTop = -1;
  LastIrreversible = 0;
  for (const std::string& text : moves) {
    Move m = LegalMoveOfText(text);
    if (m == 0) return false;
    PlayMove(Board.sideToMove, &m);
  }
  return true;
}

struct GoCase {
  const char* fen;
  const char* go;
  const char* after;  // what ends the search, or "" when it ends by itself
  bool noMove;        // mate or stalemate: bestmove 0000
};

const GoCase GoCases[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "go depth 3", "", false},
    {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", "go nodes 4000", "", false},
    {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "go mate 1", "", false},
    {"r3k2r/pppq1ppp/2n5/3pp3/8/2N5/PPPQ1PPP/R3K2R w KQkq - 0 1", "go depth 2 searchmoves e1c1 e1g1", "", false},
    {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "go infinite depth 4", "stop", false},
    {"8/8/8/8/8/1k6/8/1K1r4 w - - 0 1", "go infinite", "stop", true},
    {"k7/8/1QK5/8/8/8/8/8 b - - 0 1", "go depth 3", "", true},
    {"7k/8/8/8/8/8/6r1/r5K1 w - - 0 1", "go ponder depth 5", "ponderhit", false},
    {"r1b1k2r/ppppqppp/2n2n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQK2R w KQkq - 1 6", "go movetime 50", "", false},
    {"r1b1k2r/ppppqppp/2n2n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQK2R b KQkq - 1 6",
     "go wtime 900 btime 900 winc 20 binc 20 movestogo 3", "", false},
};

TEST_F(UciProtocol, EveryGoGetsOneLegalBestmoveAndLegalLines) {
  for (int multiPv : {1, 3}) {
    for (const GoCase& c : GoCases) {
      SCOPED_TRACE(std::string(c.fen) + " / " + c.go + " / MultiPV " + std::to_string(multiPv));
      std::vector<std::string> lines = {"setoption name MultiPV value " + std::to_string(multiPv),
                                        std::string("position fen ") + c.fen, c.go};
      if (*c.after) lines.push_back(c.after);
      const std::vector<std::string> answers = Run(lines);
      int bestmoves = 0;
      for (const std::string& answer : answers) {
        const std::vector<std::string> w = Words(answer);
        ASSERT_FALSE(w.empty());
        ASSERT_TRUE(w[0] == "info" || w[0] == "bestmove") << answer;
        if (w[0] == "bestmove") {
          ++bestmoves;
          if (c.noMove) {
            EXPECT_EQ(answer, "bestmove 0000");
          } else {
            std::vector<std::string> line = {w[1]};
            if (w.size() == 4 && w[2] == "ponder") line.push_back(w[3]);
            EXPECT_TRUE(LegalLineFrom(c.fen, line)) << answer;
          }
        }
        for (std::size_t i = 1; i < w.size(); ++i)
          if (w[i] == "pv") {
            ASSERT_LT(i + 1, w.size()) << answer;
            EXPECT_TRUE(LegalLineFrom(c.fen, std::vector<std::string>(w.begin() + static_cast<long>(i) + 1, w.end())))
                << answer;
            break;
          }
      }
      EXPECT_EQ(bestmoves, 1);
    }
  }
}

// A GUI shows the score and time of the last info line: every search that
// answers with a move tells both first, with a time of at least a
// millisecond and a speed reckoned from it, a forced move and a mate found
// in microseconds included. After quit nothing answers the search.
TEST_F(UciProtocol, EverySearchTellsAScoreAndATimeBeforeItsBestmove) {
  struct Case {
    const char* fen;
    const char* go;
    const char* after;
    const char* score;  // the score of the last line, or "" for any
  };
  const Case cases[] = {
      {"7k/8/6K1/8/8/8/8/7R b - - 0 1", "go wtime 30000 btime 30000", "", ""},  // one legal move
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "go movetime 2000", "", "mate 1"},
      {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", "go infinite", "stop", ""},
      {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", "go wtime 2000 btime 2000", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fen) + " / " + c.go);
    std::vector<std::string> lines = {"setoption name OwnBook value false", std::string("position fen ") + c.fen, c.go};
    if (*c.after) lines.push_back(c.after);
    const std::vector<std::string> answers = Run(lines);
    ASSERT_GE(answers.size(), 2u);
    EXPECT_EQ(answers.back().rfind("bestmove ", 0), 0u) << answers.back();
    std::string last;
    for (const std::string& answer : answers)
      if (answer.find(" score ") != std::string::npos) last = answer;
    ASSERT_FALSE(last.empty()) << "no line with a score";
    if (*c.score) {
      EXPECT_NE(last.find(std::string(" score ") + c.score + " "), std::string::npos) << last;
    }
    const std::vector<std::string> w = Words(last);
    long time = -1, nodes = -1, nps = -1;
    for (std::size_t i = 1; i + 1 < w.size(); ++i) {
      if (w[i] == "time") time = std::stol(w[i + 1]);
      if (w[i] == "nodes") nodes = std::stol(w[i + 1]);
      if (w[i] == "nps") nps = std::stol(w[i + 1]);
    }
    EXPECT_GE(time, 1) << last;
    EXPECT_GE(nps, 0) << last;
    EXPECT_LE(nps, nodes * 1000 / (time > 0 ? time : 1) + 1) << last;
  }
  const std::vector<std::string> quit = Run({"position startpos", "go infinite", "quit"});
  for (const std::string& answer : quit) EXPECT_NE(answer.rfind("bestmove", 0), 0u) << answer;
}

// A refused position keeps the one before it for everything but go, which
// answers 0000 until a good position comes.
TEST_F(UciProtocol, ARefusedPositionLeavesTheOldOneAndGoAnswersNothing) {
  const char* const refused[] = {
      "position fen 8/8/8/8/8/8/8/8 w - - 0 1",
      "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e3 0 1",
      "position fen 4k3/8/8/8/8/8/8/4K2R w KQ - 0 1",
      "position startpos moves e2e4 e7e5 e1g1",
      "position startpos moves e2e4 e2e4",
      "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",
      "position startpos garbage",
  };
  for (const char* bad : refused) {
    SCOPED_TRACE(bad);
    Run({"position startpos moves d2d4 d7d5"});
    const Key64 before = PositionKey;
    const int historyBefore = HistoryTop;
    const std::vector<std::string> answers = Run({bad, "go depth 1"});
    EXPECT_EQ(PositionKey, before);
    EXPECT_EQ(HistoryTop, historyBefore);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), "bestmove 0000");
    EXPECT_EQ(answers.front().rfind("info string ", 0), 0u) << answers.front();
    const std::vector<std::string> again = Run({"position startpos", "go depth 1"});
    ASSERT_FALSE(again.empty());
    EXPECT_NE(again.back(), "bestmove 0000");
  }
}

// Whatever size is asked for and whatever memory the machine has, the
// answer to Hash is protocol lines only, with the size the table became.
TEST_F(UciProtocol, HashAnswersInInfoLinesWhateverTheMemory) {
  struct Case {
    const char* megabytes;
    std::size_t limitBytes;  // the largest table the machine can give; 0 for any
    unsigned entries;
    std::size_t firstTried;  // the entries of the first table asked for
  };
  // A machine that gives at most a megabyte for a table stands in for one
  // short of memory (and spares this test gigabytes).
  constexpr std::size_t Megabyte = std::size_t{1} << 20;
  const Case cases[] = {
      {"1", 0, 21845, 21845},                   // 2^20 / 48 bytes: all the entries that fit
      {"1024", Megabyte, 43690, 22369621},      // halved until a table fits
      {"65536", Megabyte, 32768, MaxHashSize},  // over the largest table: the largest first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.megabytes);
    ResetTransAllocationHooks();
    LimitTransAllocations(c.limitBytes);
    const std::vector<std::string> answers = Run({std::string("setoption name Hash value ") + c.megabytes});
    const std::size_t largest = LargestTransRequest();
    ResetTransAllocationHooks();
    ASSERT_EQ(answers.size(), 1u) << answers.back();
    EXPECT_EQ(answers[0].rfind("info string Hash: " + std::to_string(c.entries) + " entries", 0), 0u) << answers[0];
    EXPECT_EQ(largest, c.firstTried * sizeof(HashEntry));
  }
  Run({"setoption name Hash value 16"});
}

const char* const Scripts[] = {
    "uci\nsetoption name MultiPV value 2\nisready\nucinewgame\n"
    "position startpos moves e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1\n"
    "go wtime 300 btime 300 winc 10 binc 10 movestogo 5\n"
    "position fen r3k2r/pppq1ppp/2n5/3pp3/8/2N5/PPPQ1PPP/R3K2R w KQkq - 0 1 moves e1c1 e8g8\n"
    "go depth 2 searchmoves d2d5 c3d5\nstop\n",
    "position fen 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1 moves b7b8q\ngo infinite\nisready\nstop\n"
    "go ponder wtime 200 btime 200\nponderhit\ndebug on\ngo mate 2\nsetoption name Clear Hash\nregister later\n",
    "position fen 8/8/8/8/8/8/8/8 w - - 0 1\ngo movetime 10\nposition startpos moves e2e4 e7e5 e1g1\n"
    "go nodes 100\nposition fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e3 0 1\ngo\n",
};

// Words and bytes that matter to the protocol's parser, for the insertions.
const char* const Pieces[] = {" ",      "\n",   "position ", "fen ",  "startpos ", "moves ", "go ",
                              "depth ", "stop\n", "e2e4 ",  "e1g1 ",  "a7a8q ",   "0000 ",  " w - - 0 1",
                              "/8",     "K",    "k",         "999999999999999999999 ", "-1 ", "searchmoves "};

std::string Mutate(std::string text, std::mt19937& random) {
  auto below = [&random](std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(random) : 0; };
  const int edits = 1 + static_cast<int>(below(6));
  for (int e = 0; e < edits; ++e) {
    const std::size_t at = below(text.size() + 1);
    switch (below(5)) {
      case 0:
        if (at < text.size()) text[at] = static_cast<char>(below(256));
        break;
      case 1:
        text.insert(at, Pieces[below(std::size(Pieces))]);
        break;
      case 2:
        text.erase(at, below(12));
        break;
      case 3:  // a stretch repeated: long lines and long move lists
        text.insert(at, text.substr(at, below(80)));
        break;
      default:
        text.insert(at, std::string(Scripts[below(std::size(Scripts))]).substr(below(100), below(120)));
        break;
    }
  }
  return text;
}

TEST_F(UciProtocol, DamagedScriptsNeverBreakTheEngine) {
  std::mt19937 random(20261222);
  int unsound = 0;
  testing::internal::CaptureStdout();
  for (int i = 0; i < 300; ++i) {
    const std::string text = Mutate(Scripts[i % std::size(Scripts)], random);
    if (!fuzz::RunUciInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) ++unsound;
  }
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(unsound, 0);
}

}  // namespace
