// libFuzzer target: the command interpreter, fed lines as a person or a
// front end types them (see run_command_lines.h).
//
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTARVOK_FUZZ=ON -DTARVOK_TESTS=OFF
//   cmake --build build-fuzz --target command_fuzz
//   mkdir corpus && cp tests/fuzz/command_seeds/* corpus/
//   build-fuzz/command_fuzz -dict=tests/fuzz/commands.dict -max_total_time=1800 corpus
//
// It runs in a directory of its own under /tmp, since commands write files.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/keys.h"
#include "board/setup.h"
#include "board/tables.h"
#include "run_command_lines.h"
#include "search/hash_size_commands.h"
#include "search/transposition.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Boards, thinking lines and messages would drown the fuzzer's report.
  if (!std::freopen("/dev/null", "w", stdout)) return 0;
  char directory[] = "/tmp/tarvok-command-fuzz-XXXXXX";
  if (!mkdtemp(directory) || chdir(directory) != 0) std::abort();
  InitialiseTables();
  NewGame();
  FillKeys();
  HashSize = 0;
  SetHashSize(1024);
  AllocateHashTables();
  ComputeKeys();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::RemoveFilesHere();
  if (const char* wrong = fuzz::RunCommandLines(data, size)) {
    std::fprintf(stderr, "inconsistent position after a command: %s\n", wrong);
    std::abort();
  }
  return 0;
}
