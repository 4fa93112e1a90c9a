// Start-up and shut-down of the whole program.
#pragma once

// The transposition-table size requested on the command line: a slot count
// (-s) or megabytes (-M); zero means the default size.
void SizeHashTables(long long slots, long long megabytes);

// Fills every table, sets up the starting position, allocates the hash tables
// and, last, starts the reader thread.
void InitialiseAll();

// Releases the transposition tables at quit.
void ReleaseResources();
