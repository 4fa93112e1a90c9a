// The playing levels, lowest first; the last row is full strength and its
// Elo the top of the range. Written by scripts/calibrate-levels.sh from
// games against an outside ladder; edit the settings by hand only to try a
// new family of rows, then run the script again.
//
// Calibration: 2027-01-02 by scripts/calibrate-levels.sh, 76e908e,
// program arguments "--style=modern", clock 10+0.1, 24 games a row:
//   row 2080 (0 1 0 0): vs Stockfish 2080: 6 3 3 (W L D) 62.5% -> 2169 +/- 196
//   row 2080: vs Stockfish 2080: 11 1 0 (W L D) 91.7% -> 2497 +/- 172
//   row 2080: measured 2354
//   row 2000 (261000 2 13 65): vs Stockfish 2000: 6 5 1 (W L D) 54.2% -> 2029 +/- 212
//   row 2000: vs Stockfish 2000: 8 1 3 (W L D) 79.2% -> 2232 +/- 233
//   row 2000: measured 2121
//   row 1700 (28566 3 35 155): vs Stockfish 1700: 5 6 1 (W L D) 45.8% -> 1671 +/- 212
//   row 1700: vs Stockfish 1700: 9 3 0 (W L D) 75.0% -> 1891 +/- 271
//   row 1700: measured 1755
//   row 1400 (12205 4 45 196): vs Stockfish 1400: 7 4 1 (W L D) 62.5% -> 1489 +/- 227
//   row 1400: vs Stockfish 1400: 7 4 1 (W L D) 62.5% -> 1489 +/- 227
//   row 1400: measured 1489
//   row 1100 (7029 4 53 224): vs row 1400 (measured 1489): 6 18 0 (W L D) 25.0% -> 1298 +/- 189
//   row 800 (1840 4 73 289): vs row 1100 (measured 1298): 5 19 0 (W L D) 20.8% -> 1066 +/- 218
// The table as it stands, checked with 60 games a level at 10+0.1 against
// Stockfish at the same Elo: 1400 scored 65.0% (+108 +/- 95) and 1700
// 68.3% (+134 +/- 94), both too strong; 2000 scored 48.3% (-12 +/- 82).
// The next run of the script, at a longer clock, moves the lower rows down.
#pragma once

#include "search/search_style.h"
#include "search/strength_row.h"

// The search the rows were measured with; a level always searches with it.
inline constexpr SearchStyle StrengthStyle = SearchStyle::Modern;

inline constexpr StrengthRow StrengthTable[] = {
    {800, 396, 4, 96, 364},
    {1100, 2239, 4, 70, 279},
    {1400, 9438, 4, 49, 209},
    {1700, 23960, 3, 37, 163},
    {2000, 125604, 2, 20, 95},
    {2300, 902577, 1, 3, 15},
    {2350, 0, 1, 0, 0},
};
