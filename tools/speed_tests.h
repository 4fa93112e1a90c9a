// The test command: listings and speed measurements of the move generators
// and the evaluation over fixed test files.
#pragma once

// Runs the sub-command named by the first word of `argument`: movelist,
// capture, movegenspeed, capturespeed, eval or evalspeed; anything else
// does nothing.
void RunTest(const char* argument);
