// Stopping a long job (compiling a book, loading a game, solving a suite, a
// speed test) with the interrupt key.
//
// The interrupt handler counts every interrupt that arrives while the
// program talks to a person; a job notes the count when it starts and stops
// at the next safe point once the count has moved. An interrupt at the
// prompt, before the job began, therefore stops nothing, and in engine mode
// (where the handler does not count) jobs run to their end as they always
// have. The count lives at the bottom layer because jobs of every layer
// watch it.
#pragma once

#include <atomic>

inline std::atomic<unsigned> InterruptCount{0};
static_assert(std::atomic<unsigned>::is_always_lock_free, "the interrupt handler may only touch lock-free atomics");

class JobInterrupt {
 public:
  JobInterrupt() : start_(InterruptCount.load(std::memory_order_relaxed)) {}
  bool Requested() const { return InterruptCount.load(std::memory_order_relaxed) != start_; }

 private:
  unsigned start_;
};
