// The positions of the bench, as FEN lines. Changing one changes the bench's
// node count, the fingerprint recorded for the search: add or change a
// position only together with the recorded count.
#pragma once

extern const char* const BenchPositions[];
extern const int BenchPositionCount;
