// The test command: listings and speed measurements of the move generators
// and the evaluation over fixed test files.
#pragma once

// Runs the sub-command named by the first word of `argument`: movelist,
// capture, movegenspeed, capturespeed, eval or evalspeed; anything else
// does nothing. The listings print each position's moves with
// `listPlyMoves` (the front end's display of a ply's list), so that the
// tools need nothing from the layer above them.
void RunTest(const char* argument, void (*listPlyMoves)(int ply));
