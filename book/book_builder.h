// Compiling the games of a PGN file into book.dat.
#pragma once

// The whole "book add" command for the PGN file `pgnFileName`, which exists:
// loads book.dat when there is one, adds the positions of the file's games
// and writes the book back.
void BuildBook(const char* pgnFileName);
