// The evaluation term by term, as "show eval" and "show score" print it.
#pragma once

// Prints each colour's material and per-term scores, the phase and the
// evaluation of the position for the side to move.
void ShowEvalBreakdown();
