#include "frontend/bench_command.h"

#include <csignal>
#include <cstdio>

#include "board/engine_state.h"
#include "board/keys.h"
#include "board/setup.h"
#include "board/tables.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "search/hash_size_commands.h"
#include "search/transposition.h"
#include "tools/bench.h"

namespace {

// No text is the default depth of the active style; else a whole number
// from 1 to MaxBenchDepth.
bool ReadBenchDepth(const char* text, int* depth) {
  if (text == nullptr || *text == '\0') {
    *depth = DefaultBenchDepth();
    return true;
  }
  long long n = 0;
  if (!ParseWholeNumber(text, &n) || n < 1 || n > MaxBenchDepth()) return false;
  *depth = static_cast<int>(n);
  return true;
}

constexpr const char* BadDepth = "Bench depth must be a number from 1 to %d\n";

}  // namespace

void BenchCommand() {
  int depth = 0;
  if (!ReadBenchDepth(CmdArg, &depth)) {
    std::printf(BadDepth, MaxBenchDepth());
    std::fflush(stdout);
    return;
  }
  RunBench(depth);
}

void UciBenchCommand(const UciWords& words) {
  int depth = 0;
  if (words.size() > 2 || !ReadBenchDepth(words.size() == 2 ? words[1].c_str() : nullptr, &depth)) {
    UciLine("info string Bench depth must be a number from 1 to %d", MaxBenchDepth());
    return;
  }
  RunBench(depth);
}

int BenchFromCommandLine(const char* depthText) {
  int depth = 0;
  if (!ReadBenchDepth(depthText, &depth)) {
    std::printf(BadDepth, MaxBenchDepth());
    return 1;
  }
  // The board's tables, a position and the keys; the bench sizes the
  // transposition table itself. Nothing here talks to a person, so the
  // interrupt key ends the program as it ends any command-line tool.
  LogStream = stdout;
  ModeFlags.store(0, std::memory_order_relaxed);
  InitialiseTables();
  NewGame();
  FillKeys();
  ComputeKeys();
  std::signal(SIGINT, SIG_DFL);
  const BenchTotals totals = RunBench(depth);
  FreeHashTables();
  return totals.positions > 0 && !totals.stopped ? 0 : 1;
}
