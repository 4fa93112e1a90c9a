#include "frontend/program.h"

#include <cstdio>

#include "board/engine_state.h"

int ProgramEntry(int, char**) {
  std::printf("%s %s\n", ProgramTitle, ProgramVersion);
  return 0;
}
