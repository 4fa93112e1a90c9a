// The Universal Chess Interface: the protocol most chess GUIs and tournament
// managers speak. It runs on the same position, search, clock, tables and
// book as the prompt and the xboard protocol; only the words differ. Once in
// this mode the program writes nothing but protocol lines; anything a user
// should read goes out as "info string".
#pragma once

#include <string>
#include <vector>

#include "board/board.h"
#include "board/setup.h"

struct StartOptions;

// Runs the protocol until quit. `firstLine` is the line already read before
// the mode was chosen ("uci"), or empty; `initialised` tells that the prompt
// had already set everything up. Returns the exit status.
int UciMain(const StartOptions& options, const std::string& firstLine, bool initialised);

// Everything UciMain sets up before it starts reading: the mode, the tables,
// the book, the search's reports.
void PrepareUci(const StartOptions& options, bool initialised);

// Runs one line of the protocol (outside a search). Returns false after quit.
bool RunUciLine(const std::string& line);

using UciWords = std::vector<std::string>;
UciWords SplitUciWords(const std::string& line);

// Equal texts, letter case aside (option names are matched so).
bool SameTextAnyCase(const std::string& a, const std::string& b);

// Every protocol line goes out whole and at once.
void UciLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The settings the options of the protocol change (frontend/uci_options.cpp).
struct UciSettingValues {
  bool ponder = false;
  bool ownBook = true;
  int multiPv = 1;
  bool debug = false;
  bool limitStrength = false;  // UCI_LimitStrength: play at UCI_Elo
  int elo = 0;                 // UCI_Elo; 0 until set: the top of the range
};
inline UciSettingValues UciSettings;

// The reply to uci: the engine's name and author, its options, uciok.
void PrintUciIdentity();
// setoption name NAME [value VALUE].
void SetOptionCommand(const std::string& line);

// position startpos|fen FEN [moves M...], and ucinewgame
// (frontend/uci_position.cpp). A refused position is remembered in
// PositionRefused (board/setup.h): the next go searches nothing.
void PositionCommand(const UciWords& words);
void UciNewGameCommand();

// A move in the protocol's coordinates (e2e4, e7e8q, e1g1 for castling) as
// the legal move of the side to move it names, or 0.
Move LegalMoveOfText(const std::string& text);

// go with its limits, the search and the bestmove (frontend/uci_go.cpp).
void UciGoCommand(const UciWords& words);

// While a search runs: the lines that are answered at once (isready, stop,
// ponderhit, quit, debug); any other line ends the search and waits for it
// (frontend/uci_search_input.cpp).
void PollUciInputDuringSearch();
void ResetSearchInput();  // before each search
// After a search that must go on until stop (infinite, ponder) but ended by
// itself: the lines until stop, ponderhit or quit.
void WaitForStop();
// Set when stop, quit or a command that ends the search arrived during it.
inline bool StopSeen = false;
// The search has a limit (depth, nodes, mate, time) and ends by itself: a
// command that needs the engine at rest waits for it instead of ending it.
inline bool EndsByItself = false;
// At ponderhit: the search takes on the limits of the clock from now
// (frontend/uci_go.cpp).
void ApplyPonderHit();

// The reports of the search (frontend/uci_info.cpp).
void InstallUciReports();
void ResetUciReports();
// The move to ponder on after `best`, from the last line reported, or 0.
Move PonderMoveAfter(Move best);
// While searching, called where the search looks at its input: a line with
// the depth, nodes, speed, time and table use when a second has passed
// without one, with the root move being searched once the first second is
// over.
void ReportProgressIfDue();
// After the search, before its bestmove: when no line with a score came out
// (a search stopped before its first iteration ended), one with the score
// the search has for `best`. A book move has its info string instead.
void ReportSearchEnd(Move best);
