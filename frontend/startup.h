// Start-up and shut-down of the whole program.
#pragma once

// The transposition-table size requested on the command line: a slot count
// (-s) or megabytes (-M); zero means the default size.
void SizeHashTables(long long slots, long long megabytes);

// Fills every table, sets up the starting position and allocates the hash
// tables.
void InitialiseEngine();

// InitialiseEngine and, last, starts the reader thread of the prompt and the
// xboard protocol.
void InitialiseAll();

// Releases the transposition tables at quit.
void ReleaseResources();
