// The playing levels, lowest first; the last row is full strength and its
// Elo the top of the range. Written by scripts/calibrate-levels.sh from
// games against an outside ladder; edit the settings by hand only to try a
// new family of rows, then run the script again.
//
// Calibration: not yet measured (the rows are the starting family).
#pragma once

#include "search/strength_row.h"

inline constexpr StrengthRow StrengthTable[] = {
    {800, 120, 6, 140, 450},
    {1100, 400, 5, 90, 320},
    {1400, 1500, 4, 55, 220},
    {1700, 6000, 4, 32, 150},
    {2000, 30000, 3, 18, 90},
    {2300, 150000, 2, 9, 45},
    {2500, 0, 1, 0, 0},
};
