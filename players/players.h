// The players database: the engine's results against each named opponent,
// kept in the text file "players.dat" in the current directory. Every update
// and every listing reads the whole file again, so the file is the only
// lasting store and the table below is only a working copy.
#pragma once

#include <string>
#include <vector>

inline constexpr int PlayerNameLength = 49;  // longest stored name, without blanks
inline constexpr const char* PlayerFileName = "players.dat";
// The new database is written here first and then renamed over the old one,
// so that a crash or a full disk in the middle of a write never loses it.
inline constexpr const char* PlayerTempFileName = "players.dat.tmp";

// Counts are 64-bit and stay at their largest value rather than wrap.
struct PlayerRecord {
  char name[PlayerNameLength + 1];  // as stored: blanks removed, NUL-terminated
  long long wins;                   // games the engine won against this player
  long long losses;                 // games the engine lost
  long long draws;                  // every other result
};

// The records read from the file, in file order until sorted. The table grows
// with the file: every line must survive the next rewrite, however many there
// are. PlayerCount always equals PlayerTable.size().
inline std::vector<PlayerRecord> PlayerTable;
inline int PlayerCount = 0;

// Lines of the file that are not a record (a hand edit, a damaged line, a
// name longer than the field): kept as they are and written back after the
// records, so that no update ever loses them.
inline std::vector<std::string> UnreadPlayerLines;

// Games recorded for a player; a hand-written line may hold none at all.
inline long long PlayerGames(const PlayerRecord& p) {
  const long double games = static_cast<long double>(p.wins) + p.losses + p.draws;
  return games > 9.0e18L ? 9000000000000000000LL : p.wins + p.losses + p.draws;
}

// The sort key of the score orders: the engine's percentage with a draw worth
// half a win, in whole numbers (a draw counts only in pairs). A player
// without games scores 0.
inline long long PlayerScoreKey(const PlayerRecord& p) {
  long long games = PlayerGames(p);
  if (games == 0) return 0;
  return static_cast<long long>((static_cast<long double>(p.wins) + p.draws / 2) * 100 / games);
}

// The percentage the listing prints; 0 for a player without games.
inline double PlayerScorePercent(const PlayerRecord& p) {
  long long games = PlayerGames(p);
  if (games == 0) return 0.0;
  return (p.wins + 0.5 * p.draws) * 100.0 / static_cast<double>(games);
}

// Fills PlayerTable from players.dat; an unreadable file leaves it empty. A
// record is a line of a name and three counts; every other line goes to
// UnreadPlayerLines, with one warning for the file.
void LoadPlayers();

// Index of the first record, in table order, whose stored name is the whole
// key; -1 when none is. A record without a name matches nobody.
int FindPlayer(const char* key);

// Orders PlayerTable by the word that order begins with: "score" (engine's
// best result first), "name" (byte order), "reverse" (worst result first).
// Any other text leaves the file order. Ties keep their table order.
void SortPlayers(const char* order);

// Writes PlayerTable, worst result first, and the lines it did not read to
// players.dat through a temporary file. 0 on success; otherwise the old file
// is left as it was and the user is told why.
int SavePlayers();

// Adds one game against name (blanks are dropped from it, and it is cut to
// the field's length, the same way every time) with the result line
// resultText ("1-0 ...", "0-1 ...", anything else counts as a draw), seen
// from engineColour, the side the engine played. Nothing is recorded when the
// engine played no side (engineColour below 0).
void UpdatePlayer(const char* name, const char* resultText, int engineColour);

// Prints the table in the given order, pausing for a key after every tenth
// line when a person is at the keyboard.
void ListPlayers(const char* order);

// The list command: "?" prints the order words, no argument lists in file
// order, anything else is the order word for ListPlayers.
void ListCommand(const char* arg);
