#include "frontend/ponder.h"

#include <chrono>
#include <cstdint>
#include <thread>

#include "board/engine_state.h"
#include "frontend/analysis_status.h"
#include "search/iterate.h"

namespace {

// A front end sends the lines that go with a move together (time, otim, the
// move), and the reader hands the next one over a moment after the last was
// taken. A ponder search started in that moment would print thinking about
// a position the front end has already left, so under the engine protocol
// the engine first waits briefly for a line that is on its way.
bool LineOnItsWay() {
  using namespace std::chrono;
  const auto until = steady_clock::now() + milliseconds(50);
  while (steady_clock::now() < until) {
    if (InputReady.load(std::memory_order_acquire) != 0) return true;
    std::this_thread::sleep_for(microseconds(500));
  }
  return false;
}

}  // namespace

void PonderSearch() {
  if (IsSet(EngineMode) && LineOnItsWay()) return;
  const std::uint32_t savedFlags = ModeFlags.load(std::memory_order_relaxed);
  const int savedOutOfBook = OutOfBookCount;
  ClearMode(ClockControl);
  SetMode(PonderActive);
  const bool analysing = IsSet(EngineMode) && IsSet(AnalyzeMode);
  if (analysing) BeginAnalysisStatus();
  Iterate();
  if (analysing) EndAnalysisStatus();
  ModeFlags.store(savedFlags, std::memory_order_relaxed);
  OutOfBookCount = savedOutOfBook;
}
