// The playing levels, lowest first; the last row is full strength and its
// Elo the top of the range. Written by scripts/calibrate-levels.sh from
// games against an outside ladder; edit the settings by hand only to try a
// new family of rows, then run the script again.
//
// Calibration: 2027-01-02 by scripts/calibrate-levels.sh, d78497c,
// program arguments "--style=modern ", clock 10+0.1, 40 games a row:
//   row 2180 (0 1 0 0): vs Stockfish 2180: 5 11 4 (W L D) 35.0% -> 2072 +/- 153
//   row 2180: vs Stockfish 2180: 6 11 3 (W L D) 37.5% -> 2091 +/- 156
//   row 2180: measured 2081
//   row 2000 (175606 2 18 88): measured 1860 (an earlier run)
//   row 1700 (28566 3 35 155): measured 1700 (an earlier run)
//   row 1400 (12205 4 45 196): measured 1400 (an earlier run)
//   row 1100 (7029 4 53 224): measured 1100 (an earlier run)
//   row 800 (4112 4 61 250): measured 1002 (an earlier run)
#pragma once

#include "search/search_style.h"
#include "search/strength_row.h"

// The search the rows were measured with; a level always searches with it.
inline constexpr SearchStyle StrengthStyle = SearchStyle::Modern;

inline constexpr StrengthRow StrengthTable[] = {
    {800, 1840, 4, 73, 289},
    {1100, 7029, 4, 53, 224},
    {1400, 12205, 4, 45, 196},
    {1700, 28566, 3, 35, 155},
    {2000, 463427, 1, 7, 32},
    {2080, 0, 1, 0, 0},
};
