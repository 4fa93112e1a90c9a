// libFuzzer target: the Universal Chess Interface over arbitrary lines, from
// the parser of each command to the searches they start.
//
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTARVOK_FUZZ=ON -DTARVOK_TESTS=OFF
//   cmake --build build-fuzz --target uci_fuzz
//   mkdir uci-corpus && cp tests/fuzz/uci_seeds/* uci-corpus/
//   build-fuzz/uci_fuzz -dict=tests/fuzz/uci.dict -max_total_time=300 uci-corpus
#include <cstdio>
#include <cstdlib>

#include "frontend/options.h"
#include "uci_one_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The protocol's answers would drown the fuzzer's report.
  if (!std::freopen("/dev/null", "w", stdout)) return 0;
  PrepareUci(StartOptions{}, false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!fuzz::RunUciInput(data, size)) std::abort();
  return 0;
}
