// The playing levels, lowest first; the last row is full strength and its
// Elo the top of the range. Written by scripts/calibrate-levels.sh from
// games against an outside ladder; edit the settings by hand only to try a
// new family of rows, then run the script again.
//
// Calibration: 2027-01-02 by scripts/calibrate-levels.sh, eef00a7,
// program arguments "--style=modern ", clock 10+0.1, 16 games a row:
//   row 2500 (0 1 0 0): measured 2162 (an earlier run)
//   row 2000 (400000 2 10 60): measured 1932 (an earlier run)
//   row 1700 (60000 3 25 120): measured 1819 (an earlier run)
//   row 1400 (4000 4 60 250): measured 1125 (an earlier run)
//   row 1100 (400 5 120 400): vs row 1400 (measured 1125): 1 15 0 (W L D) 6.2% -> 655 +/- 167
//   row 800 (50 6 200 600): vs row 1100 (measured 655): 3 13 0 (W L D) 18.8% -> 400 +/- 255
#pragma once

#include "search/search_style.h"
#include "search/strength_row.h"

// The search the rows were measured with; a level always searches with it.
inline constexpr SearchStyle StrengthStyle = SearchStyle::Modern;

inline constexpr StrengthRow StrengthTable[] = {
    {800, 814, 5, 101, 354},
    {1100, 3539, 4, 63, 258},
    {1400, 11697, 4, 46, 198},
    {1700, 37713, 3, 31, 142},
    {2000, 640856, 2, 7, 42},
    {2160, 0, 1, 0, 0},
};
