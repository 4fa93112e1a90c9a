#include "frontend/ponder.h"

#include <cstdint>

#include "board/engine_state.h"
#include "search/iterate.h"

void PonderSearch() {
  const std::uint32_t savedFlags = ModeFlags.load(std::memory_order_relaxed);
  const int savedOutOfBook = OutOfBookCount;
  ClearMode(ClockControl);
  SetMode(PonderActive);
  Iterate();
  ModeFlags.store(savedFlags, std::memory_order_relaxed);
  OutOfBookCount = savedOutOfBook;
}
