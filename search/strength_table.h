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
// Checked then with 60 games at 10+0.1: the 2000 row of 463427 nodes scored
// about 76% against Stockfish 2000 (some 2200), the one of 175606 nodes
// 31% (1860): this row lies between them by the Elo, as the script would
// place it.
// The table as it stands, checked with 60 games a level at 10+0.1 against
// the ladder at the same Elo (score with its 95% margin):
//   1400 vs Stockfish 1400: +35 -25 =0, 58.3% +/- 12.5%
//   1700 vs Stockfish 1700: +27 -29 =4, 48.3% +/- 12.2%
//   2000 vs Stockfish 2000: +35 -38 =5 in 78 games, 48.1% +/- 10.7%
//   1100 vs level 1400: +6 -50 =4, 13.3% +/- 8.0% (15.1% expected)
//   800 vs level 1400: +0 -60 =0, 0% (under 5% at 95%; 3.1% expected)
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
    {2000, 261000, 2, 13, 65},
    {2080, 0, 1, 0, 0},
};
