// Does the processor we run on have the bit instructions this build was
// compiled to use?
#pragma once

// A build made where popcnt and lzcnt exist uses them for CountSquares and
// FirstSquare. Carried to an older processor (a package built on one machine
// and installed on another), popcnt stops the program with an illegal
// instruction, but lzcnt is worse: it runs as bsr, which gives another
// answer, and the program would play on with every square lookup wrong.
// So the program looks before it starts.

// The name of the first instruction the build needs that a processor with
// the given features lacks, or nullptr when it has them all.
const char* MissingBitInstruction(bool has_popcnt, bool has_lzcnt);

// The same for the processor this runs on.
const char* MissingBitInstructionHere();
