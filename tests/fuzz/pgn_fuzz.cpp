// libFuzzer target: the PGN scanner, the game writer and the book builder's
// counting over arbitrary bytes.
//
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTARVOK_FUZZ=ON -DTARVOK_TESTS=OFF
//   cmake --build build-fuzz --target pgn_fuzz
//   mkdir corpus && cp tests/fuzz/seeds/* corpus/
//   build-fuzz/pgn_fuzz -dict=tests/fuzz/pgn.dict -max_total_time=300 corpus
#include <cstdio>
#include <cstdlib>

#include "board/keys.h"
#include "board/setup.h"
#include "board/tables.h"
#include "scan_one_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Messages and boards of damaged games would drown the fuzzer's report.
  if (!std::freopen("/dev/null", "w", stdout)) return 0;
  InitialiseTables();
  NewGame();
  FillKeys();
  ComputeKeys();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!fuzz::ScanOneInput(data, size)) std::abort();
  return 0;
}
