// EPD files: positions appended by epdsave, read one after another by
// epdload, solve and test.
#pragma once

#include <cstdio>
#include <string>

// The file ReadEpdPosition keeps open between calls, and its name; null when
// none is.
inline std::FILE* EpdFile;
inline std::string EpdFileName;

enum EpdRequest : int {
  EpdAnnounce = 0,  // read the next position and print its id and best move
  EpdClose = 1,     // close the open file
  EpdSkip = 2,      // read the next position silently
};

// Appends the current position to the file named by the first word of
// `argument`, as one EPD line. Returns false, after telling the user the file
// and the system's reason, when it cannot be written; the file then holds
// what it held before.
bool WriteEpdLine(const char* argument);

// Sets up the next position of the file that can be played; 1 when one was
// read, 0 at the end of the file (which closes it) or when it cannot be
// opened (reported once). A call with another path than the open file's
// closes that one and starts reading the new one from its beginning. Lines
// of any length are read, the last one with or without a line break. Lines
// that do not parse are passed over; a position that fails the board check
// is passed over with a message. When no position was read the board is
// left as it was.
int ReadEpdPosition(const char* path, int request);

// epdload and load: "NAME [N]" sets up position N (default 1) of the file,
// "next" the next one of the open file; then shows the board and starts the
// history afresh. When the file holds fewer positions it says "File position
// exceeded" (for next: that the file has no more positions) and the game
// goes on from the position it was in.
void LoadEpdPosition(const char* argument);
