// The PGN scanner: reads one game at a time from a PGN text stream and acts
// on it as it goes. It plays every move of the main line on the live board;
// in ScanLoad mode it keeps the game's tags and comments in the game record
// (pgn/game_record.h), in ScanBook mode it reports the positions reached by
// strong players' moves to the book builder.
//
// The tokenizer has one state per part of a game's text. In each state the
// token that matches the longest text is taken; of two tokens matching the
// same text, the first in the state's list wins.
#pragma once

#include <cstdio>

enum ScanModes : int { ScanLoad = 1, ScanBook = 2 };
inline int ScanMode = ScanLoad;  // set by the caller before scanning

// The book builder's part of a scan in ScanBook mode, set by the builder
// before it scans (the scanner knows nothing of the book): whether a player
// tag names a strong player, and the count of a position reached by a strong
// player's move, given the game's result code and the mover, which answers
// false when the book has no room for it. With a hook left empty no player is
// strong and no position is counted.
struct BookScanHooks {
  bool (*isStrongPlayer)(const char* name);
  bool (*countPosition)(int resultCode, int mover);
};
inline BookScanHooks BookScan{nullptr, nullptr};

enum ScanStates : int {
  InMoves,         // move text, and the space between tags: the starting state
  InTagName,       // after "["
  InTagSeparator,  // after the tag name
  InTagValue,      // after the separator and the opening quote
  InTagRest,       // after the value: the closing quote and the rest of the line
  InComment,       // inside { }
  InVariation,     // inside ( ), nested
};
// The state the next call starts in: where the previous call on the same
// stream stopped (InMoves after a game ended normally).
inline int ScanState = InMoves;

// Result codes of a game as its Result tag gives it.
enum GameResultCodes : int { WhiteWon = 1, BlackWon = 2, GameDrawn = 3, ResultUnknown = 4 };

// Hands the scanner a stream to read from its current position (nullptr for
// none). Scanning starts afresh in InMoves: nothing read from an earlier
// stream is carried over. The caller keeps ownership: it closes the stream,
// and hands over nullptr before it does when it may scan again later.
void ScanSetInput(std::FILE* stream);

// Reads one game from the stream, starting where the previous call stopped.
// Returns 0 when the game ended normally (its result, or the next game's
// tags after its move text), 1 when an error stopped the scan (its message
// printed) or the input ended inside a game, 2 when the input ended before
// anything of a game was seen, ScanStopped when the interrupt key stopped
// loading a game (ScanLoad mode only). The caller starts a new game before each
// call; the moves played stay on the board whatever the result.
inline constexpr int ScanStopped = 3;
int ScanGame();

// Whether the input given to ScanSetInput could not be read to its end (the
// error was reported); the scan then ended as at the end of the input.
bool ScanReadFailed();

// Whether the last ScanGame stopped at a FEN tag whose position was refused
// (reported); nothing of that game was played.
bool ScanRefusedPosition();
