// Solving test suites and measuring the generators and the evaluation.
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "frontend/display.h"
#include "tools/solve.h"
#include "tools/speed_tests.h"

void SolveCommand() { SolveFile(CmdArg); }

void TestCommand() { RunTest(CmdArg, ListPlyMoves); }
