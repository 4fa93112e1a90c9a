/*
 * Stops with exit status 1 when the processor lacks an instruction this build needs; otherwise the
 * result of ProgramEntry becomes the exit status.
 */
#include <cstdio>

#include "board/processor_check.h"
#include "frontend/program.h"

int main(int argc, char** argv) {
  if (const char* missing = MissingBitInstructionHere()) {
    std::fprintf(stderr,
                 "This tarvokchess was built for processors with the %s instruction, which this one lacks.\n"
                 "Build it again here, or with -DTARVOK_BIT_INSTRUCTIONS=OFF for any processor.\n",
                 missing);
    return 1;
  }
  return ProgramEntry(argc, argv);
}
