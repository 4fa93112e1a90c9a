// The playing levels, lowest first; the last row is full strength and its
// Elo the top of the range. Written by scripts/calibrate-levels.sh from
// games against an outside ladder; edit the settings by hand only to try a
// new family of rows, then run the script again.
//
// Calibration: 2027-01-02 by scripts/calibrate-levels.sh, 67cc4e9,
// program arguments "--style=modern", clock 10+0.1, 60 games a row:
//   row 2350 (0 1 0 0): measured 2354 (an earlier run)
//   row 2300 (902577 1 3 15): vs Stockfish 2300: 13 8 9 (W L D) 58.3% -> 2358 +/- 109
//   row 2300: vs Stockfish 2300: 13 11 6 (W L D) 53.3% -> 2323 +/- 116
//   row 2300: measured 2342
//   row 2000 (125604 2 20 95): vs Stockfish 2000: 15 13 2 (W L D) 53.3% -> 2023 +/- 126
//   row 2000: vs Stockfish 2000: 7 17 6 (W L D) 33.3% -> 1880 +/- 123
//   row 2000: measured 1950
//   row 1700 (23960 3 37 163): vs Stockfish 1700: 17 13 0 (W L D) 56.7% -> 1747 +/- 132
//   row 1700: vs Stockfish 1700: 25 5 0 (W L D) 83.3% -> 1980 +/- 219
//   row 1700: measured 1809
//   row 1400 (9438 4 49 209): vs Stockfish 1400: 23 7 0 (W L D) 76.7% -> 1607 +/- 169
//   row 1400: vs Stockfish 1607: 10 18 2 (W L D) 36.7% -> 1512 +/- 132
//   row 1400: measured 1548
//   row 1100 (2239 4 70 279): vs row 1400 (measured 1548): 2 57 1 (W L D) 4.2% -> 1003 +/- 214
//   row 800 (396 4 96 364): vs row 1100 (measured 1003): 15 43 2 (W L D) 26.7% -> 827 +/- 102
// Checked with scripts/calibrate-levels.sh verify, 60 games a level at
// 60+0.6 (the clock of Stockfish's own calibration), against Stockfish at
// the same UCI_Elo and, below its floor, against this table's 1400:
//   1400: 27 32 1 (W L D) 45.8% (-29 +/- 89)    1700: 28 30 2 48.3% (-12 +/- 88)
//   2000: 29 21 10 56.7% (+47 +/- 82)
//   2300: 17 27 16 41.7% (-58 +/- 77) with the 730665 nodes the script gave
//   it; then by hand 1092200 nodes: 7 19 9 of 35 games, 32.9% (stopped), and
//   2200000: 25 15 20 58.3% (+58 +/- 73); a line through the three (Elo
//   against the doublings of the budget) crosses 2300 at 1555000, and the
//   row holds that: 21 24 15 47.5% (-17 +/- 77)
//   800 vs 1400: 2 58 0 3.3% (expected 3.1%)    1100 vs 1400: 10 50 0 16.7% (expected 15.1%)
// Full strength measured again at 60+0.6, where it gains on the ladder:
//   vs Stockfish 2500: 4 14 22 (W L D) 37.5% -> 2411 +/- 66
//   vs Stockfish 2300: 19 6 5 (W L D) 71.7% -> 2461 +/- 142
//   measured 2420, the top of the range (the row that was 2350).
#pragma once

#include "search/search_style.h"
#include "search/strength_row.h"

// The search the rows were measured with; a level always searches with it.
inline constexpr SearchStyle StrengthStyle = SearchStyle::Modern;

inline constexpr StrengthRow StrengthTable[] = {
    {800, 304, 4, 100, 377},
    {1100, 2892, 4, 66, 267},
    {1400, 6386, 4, 55, 228},
    {1700, 16237, 3, 42, 182},
    {2000, 161528, 2, 18, 85},
    {2300, 1555000, 1, 3, 13},
    {2420, 0, 1, 0, 0},
};
