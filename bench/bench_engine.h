// What every benchmark does first: the engine's own output (moves,
// statistics) goes to /dev/null and the benchmark's figures to a copy of
// the stream `reportFd` taken before; then the tables, the start position,
// the keys and a transposition table of `slots` slots.
#pragma once

#include <cstdint>
#include <cstdio>

#include <unistd.h>

#include "board/engine_state.h"
#include "board/keys.h"
#include "board/setup.h"
#include "board/tables.h"
#include "search/transposition.h"

// The stream for the figures, or null when standard output cannot be
// redirected.
inline std::FILE* StartBenchEngine(std::int64_t slots, int reportFd = 1) {
  std::FILE* report = fdopen(dup(reportFd), "w");
  if (!std::freopen("/dev/null", "w", stdout)) return nullptr;
  LogStream = stdout;
  InitialiseTables();
  NewGame();
  FillKeys();
  SetHashSize(slots);
  AllocateHashTables();
  ComputeKeys();
  return report;
}
