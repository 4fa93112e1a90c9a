// The commands and options that size the transposition table: hashsize
// (slots) and memory (megabytes), and the number rules they share with the
// command-line options -s and -M.
#pragma once

#include <cstdint>

// True when the whole of `text` is one base-10 integer that fits a long long
// (leading blanks and a sign allowed, nothing after the digits); stores it.
bool ParseWholeNumber(const char* text, long long* value);

// Slots for a table of `megabytes` MB: both tables take 48 bytes per slot.
// Computed in 64 bits and saturated, so huge counts stay huge (and are
// capped by SetHashSize) instead of wrapping round to small or negative.
std::int64_t SlotsForMegabytes(long long megabytes);

// Sizes the table (without allocating) for a request of `megabytes` MB for
// both halves. Under an engine protocol the table is the largest that fits
// in the request, as a front end's memory setting means; at the prompt it
// is the power of two below it, as the table's size report has always said.
void SizeTableToMegabytes(long long megabytes);

// hashsize: no argument reports the size; a valid number resizes the table.
void HashSizeCommand(const char* arg);

// memory: a positive megabyte count resizes the table; anything else is ignored.
void MemoryCommand(const char* arg);
