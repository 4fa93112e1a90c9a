// The bench (tools/bench.h) as the command line, the prompt and the UCI
// loop start it: `tarvokchess bench [DEPTH]`, and the command bench [DEPTH].
// The prompt's command is BenchCommand (frontend/commands.h).
#pragma once

#include "frontend/uci.h"

// `tarvokchess [--style=STYLE] bench [DEPTH]`: sets the engine up, runs the
// bench and returns the exit status (1 for a depth that is no depth).
int BenchFromCommandLine(const char* depthText);

// bench [DEPTH] under UCI: the bench's lines, then back to the loop.
void UciBenchCommand(const UciWords& words);
