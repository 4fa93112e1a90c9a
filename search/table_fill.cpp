// How full the transposition table is, for a front end's report.
#include "search/search_limits.h"
#include "search/transposition.h"

// The first thousand entries of the table for White stand for the whole:
// positions spread over the table by their keys.
int TableFillPermille() {
  if (!TransTable[White] || HashSize == 0) return 0;
  const std::uint32_t sample = HashSize < 1000 ? HashSize : 1000;
  std::uint32_t used = 0;
  for (std::uint32_t i = 0; i < sample; ++i)
    if (LoadEntry(TransTable[White][i]).flag != HashMiss) ++used;
  return static_cast<int>(used * 1000 / sample);
}
