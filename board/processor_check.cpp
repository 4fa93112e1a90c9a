/*
 * Checks the instructions enabled at compile time against the running processor's CPUID bits and
 * names the first missing.
 */
#include "board/processor_check.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

const char* MissingBitInstruction(bool has_popcnt, bool has_lzcnt) {
#ifdef __POPCNT__
  if (!has_popcnt) return "popcnt";
#endif
#ifdef __LZCNT__
  if (!has_lzcnt) return "lzcnt";
#endif
  (void)has_popcnt;
  (void)has_lzcnt;
  return nullptr;
}

const char* MissingBitInstructionHere() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  // __get_cpuid returns 0 for an unsupported leaf, so the feature counts as absent.
  bool popcnt = __get_cpuid(1, &a, &b, &c, &d) && (c & bit_POPCNT) != 0;
  // lzcnt is announced in the extended leaf, as the bit AMD named ABM.
  bool lzcnt = __get_cpuid(0x80000001, &a, &b, &c, &d) && (c & bit_LZCNT) != 0;
  return MissingBitInstruction(popcnt, lzcnt);
#else
  // Without CPUID nothing is reported missing.
  return nullptr;
#endif
}
