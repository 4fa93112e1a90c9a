// The playing levels, lowest first; the last row is full strength and its
// Elo the top of the range. Written by scripts/calibrate-levels.sh from
// games against an outside ladder; edit the settings by hand only to try a
// new family of rows, then run the script again.
//
// Calibration: 2027-01-02 by scripts/calibrate-levels.sh, 37ad2ec,
// program arguments "--style=modern ", clock 10+0.1, 24 games a row:
//   row 2160 (0 1 0 0): vs Stockfish 2160: 2 6 4 (W L D) 33.3% -> 2040 +/- 186
//   row 2160: vs Stockfish 2160: 4 7 1 (W L D) 37.5% -> 2071 +/- 227
//   row 2160: measured 2052
//   row 2000 (640856 2 7 42): vs Stockfish 2000: 6 3 3 (W L D) 62.5% -> 2089 +/- 196
//   row 2000: vs Stockfish 2000: 10 2 0 (W L D) 83.3% -> 2280 +/- 229
//   row 2000: measured 2170
//   row 1700 (37713 3 31 142): vs Stockfish 1700: 7 5 0 (W L D) 58.3% -> 1758 +/- 231
//   row 1700: vs Stockfish 1700: 8 3 1 (W L D) 70.8% -> 1854 +/- 272
//   row 1700: measured 1798
//   row 1400 (11697 4 46 198): vs Stockfish 1400: 5 6 1 (W L D) 45.8% -> 1371 +/- 212
//   row 1400: vs Stockfish 1400: 6 6 0 (W L D) 50.0% -> 1400 +/- 223
//   row 1400: measured 1385
//   row 1100 (3539 4 63 258): vs row 1400 (measured 1385): 0 24 0 (W L D) 0.0% -> 716 +/- 98
//   row 800 (814 5 101 354): vs row 1100 (measured 716): 4 19 1 (W L D) 18.8% -> 461 +/- 225
#pragma once

#include "search/search_style.h"
#include "search/strength_row.h"

// The search the rows were measured with; a level always searches with it.
inline constexpr SearchStyle StrengthStyle = SearchStyle::Modern;

inline constexpr StrengthRow StrengthTable[] = {
    {800, 4112, 4, 61, 250},
    {1100, 7029, 4, 53, 224},
    {1400, 12205, 4, 45, 196},
    {1700, 28566, 3, 35, 155},
    {2000, 175606, 2, 18, 88},
    {2180, 0, 1, 0, 0},
};
