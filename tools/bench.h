// The bench: fixed-depth searches of a fixed set of positions
// (tools/bench_positions.cpp), each from a fresh table and history, on one
// thread, with a table of BenchTableSlots and no book. The total of the
// nodes searched depends on nothing but the search and the evaluation, so it
// is their fingerprint: a change that alters play changes it, a change that
// must not leaves it as it was, on every run, build and machine.
#pragma once

#include <cstdint>

// The table of the bench: the size a UCI GUI's default Hash of 16 MB gives.
inline constexpr std::uint32_t BenchTableSlots = 1u << 18;

// The bench's depth when none is asked for: the one set for the active
// search style, deep enough for the fingerprint to reach into every part of
// the search and shallow enough for the whole bench to take a few seconds.
int DefaultBenchDepth();

// The deepest depth a bench may ask for.
int MaxBenchDepth();

struct BenchTotals {
  long nodes = 0;       // main and quiescence nodes of every position
  double seconds = 0;   // the time the searches took
  int positions = 0;    // positions searched to the end
  bool stopped = false; // the interrupt key cut the run short
};

// Searches every position to `depth`, printing one line per position and at
// the end "N nodes M nps" (standard output, flushed after every line). The
// game, the settings, the table size and the thread count are as before
// afterwards; only the tables' contents are gone, as after a new position.
// The interrupt key at the prompt stops the run after the search it cuts:
// that search counts for nothing, and no total line is printed.
BenchTotals RunBench(int depth);
