// EPD files: positions appended by epdsave, read one after another by
// epdload, solve and test.
#pragma once

#include <cstdio>

// The file ReadEpdPosition keeps open between calls; null when none is.
inline std::FILE* EpdFile;

enum EpdRequest : int {
  EpdAnnounce = 0,  // read the next position and print its id and best move
  EpdClose = 1,     // close the open file
  EpdSkip = 2,      // read the next position silently
};

// Appends the current position to the file named by the first word of
// `argument`, as one EPD line. Nothing is written when it cannot be opened.
void WriteEpdLine(const char* argument);

// Sets up the next position of the file that parses; 1 when one was read,
// 0 at the end of the file (which closes it) or when it cannot be opened.
// While a file is open every call reads from it, whatever path is given.
// When no position was read the board is left as it was.
int ReadEpdPosition(const char* path, int request);

// epdload and load: "NAME [N]" sets up position N (default 1) of the file,
// "next" the next one of the open file; then shows the board and starts the
// history afresh. When the file holds fewer positions it says "File position
// exceeded" and the game goes on from the position it was in.
void LoadEpdPosition(const char* argument);
