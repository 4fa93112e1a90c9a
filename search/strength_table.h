// The playing levels, lowest first; the last row is full strength and its
// Elo the top of the range. Written by scripts/calibrate-levels.sh from
// games against an outside ladder; edit the settings by hand only to try a
// new family of rows, then run the script again.
//
// Calibration: not yet measured (the rows are the starting family).
#pragma once

#include "search/search_style.h"
#include "search/strength_row.h"

// The search the rows were measured with; a level always searches with it.
inline constexpr SearchStyle StrengthStyle = SearchStyle::Modern;

inline constexpr StrengthRow StrengthTable[] = {
    {800, 50, 6, 200, 600},
    {1100, 400, 5, 120, 400},
    {1400, 4000, 4, 60, 250},
    {1700, 60000, 3, 25, 120},
    {2000, 400000, 2, 10, 60},
    {2500, 0, 1, 0, 0},
};
