// cores N: how many threads search, at the prompt and from a front end
// (the xboard protocol's word for the number of processors the engine may
// use; it is announced with feature smp=1).
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "board/engine_state.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "search/threads.h"

namespace {

void PrintThreadCount() {
  const int n = SearchThreadCount();
  std::printf("Searching with %d thread%s\n", n, n == 1 ? "" : "s");
}

}  // namespace

// Without N the count is shown.
void CoresCommand() {
  const bool engine = IsSet(EngineMode);
  if (*CmdArg == '\0') {
    if (!engine) PrintThreadCount();
    return;
  }
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(CmdArg, &end, 10);
  if (end == CmdArg || errno == ERANGE || n < 1) {
    if (!engine) std::printf("Cores must be a number from 1 to %d\n", MaxSearchThreads);
    return;
  }
  // A front end may offer more processors than the search uses.
  SetSearchThreads(n > MaxSearchThreads ? MaxSearchThreads : static_cast<int>(n));
  if (!engine) PrintThreadCount();
}
