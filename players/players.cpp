// The players file: reading it, finding and ordering its records, writing it
// back, and counting one more game.
#include "players/players.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include <climits>
#include <string>

#include "board/board.h"
#include "board/engine_state.h"
#include "notation/file_write.h"

namespace {

// A count of the file: digits only, within 64 bits.
bool ReadCount(const std::string& word, long long& count) {
  if (word.empty() || word.size() > 18 || word.find_first_not_of("0123456789") != std::string::npos) return false;
  count = std::stoll(word);
  return true;
}

// A line as a record: exactly four blank-separated fields, the name fitting
// its field.
bool ReadRecord(const std::string& line, PlayerRecord& record) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(" \t\r", at)) != std::string::npos) {
    const std::size_t end = line.find_first_of(" \t\r", at);
    words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end;
  }
  if (words.size() != 4 || words[0].size() > PlayerNameLength) return false;
  record = PlayerRecord{};
  std::memcpy(record.name, words[0].c_str(), words[0].size() + 1);
  return ReadCount(words[1], record.wins) && ReadCount(words[2], record.losses) && ReadCount(words[3], record.draws);
}

}  // namespace

void LoadPlayers() {
  PlayerTable.clear();
  UnreadPlayerLines.clear();
  PlayerCount = 0;
  std::FILE* file = std::fopen(PlayerFileName, "r");
  if (file == nullptr) return;
  std::string line;
  for (int c;;) {
    c = std::getc(file);
    if (c != EOF && c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    if (c == EOF && line.empty()) break;
    PlayerRecord record;
    if (ReadRecord(line, record)) PlayerTable.push_back(record);
    else if (line.find_first_not_of(" \t\r") != std::string::npos) UnreadPlayerLines.push_back(line);
    line.clear();
    if (c == EOF) break;
  }
  std::fclose(file);
  PlayerCount = static_cast<int>(PlayerTable.size());
  if (!UnreadPlayerLines.empty())
    std::printf("Warning: %zu line(s) of %s are not player records; they are kept as they are\n",
                UnreadPlayerLines.size(), PlayerFileName);
}

int FindPlayer(const char* key) {
  if (*key == '\0') return -1;
  for (int i = 0; i < PlayerCount; i++)
    if (std::strcmp(PlayerTable[i].name, key) == 0) return i;
  return -1;
}

static bool BeginsWith(const char* text, const char* word) {
  return std::strncmp(text, word, std::strlen(word)) == 0;
}

void SortPlayers(const char* order) {
  auto first = PlayerTable.begin();
  auto last = first + PlayerCount;
  // Each comparison is a strict "less than" on one key, as the sort requires;
  // the stable sort keeps players with equal keys in the order of the file.
  if (BeginsWith(order, "score")) {
    std::stable_sort(first, last, [](const PlayerRecord& a, const PlayerRecord& b) {
      return PlayerScoreKey(a) > PlayerScoreKey(b);
    });
  } else if (BeginsWith(order, "name")) {
    std::stable_sort(first, last, [](const PlayerRecord& a, const PlayerRecord& b) {
      return std::strcmp(a.name, b.name) < 0;
    });
  } else if (BeginsWith(order, "reverse")) {
    std::stable_sort(first, last, [](const PlayerRecord& a, const PlayerRecord& b) {
      return PlayerScoreKey(a) < PlayerScoreKey(b);
    });
  }
}

int SavePlayers() {
  SortPlayers("reverse");
  std::string text;
  char line[PlayerNameLength + 80];
  for (int i = 0; i < PlayerCount; i++) {
    const PlayerRecord& p = PlayerTable[i];
    std::snprintf(line, sizeof line, "%s %lld %lld %lld\n", p.name, p.wins, p.losses, p.draws);
    text += line;
  }
  for (const std::string& kept : UnreadPlayerLines) text += kept + "\n";
  // Only a complete new file replaces the old one, so the database is
  // always either the old or the new one.
  return ReplaceFile(PlayerFileName, text) ? 0 : 1;
}

// The name as the file can hold it: the file separates its fields by blanks,
// so a name keeps none of them, and it is cut to the length of the field.
static void MakePlayerKey(const char* name, char* key) {
  int length = 0;
  for (const char* c = name; *c != '\0' && length < PlayerNameLength; c++) {
    if (!std::isspace(static_cast<unsigned char>(*c))) key[length++] = *c;
  }
  key[length] = '\0';
}

namespace {

long long OneMore(long long count) { return count == LLONG_MAX ? count : count + 1; }

}  // namespace

void UpdatePlayer(const char* name, const char* resultText, int engineColour) {
  if (engineColour != White && engineColour != Black) {
    if (!IsSet(EngineMode)) std::printf("No result recorded: the engine played no side in this game\n");
    return;
  }
  char key[PlayerNameLength + 1];
  MakePlayerKey(name, key);
  // A nameless line could not be read back and would garble the line after
  // it, so a game against an unnamed opponent is not recorded.
  if (key[0] == '\0') return;
  LoadPlayers();
  int i = FindPlayer(key);
  if (i < 0) {
    PlayerRecord fresh{};
    std::memcpy(fresh.name, key, sizeof key);
    PlayerTable.push_back(fresh);
    i = PlayerCount++;
  }
  PlayerRecord& p = PlayerTable[i];
  if (BeginsWith(resultText, "1-0")) {
    if (engineColour == White) p.wins = OneMore(p.wins);
    else p.losses = OneMore(p.losses);
  } else if (BeginsWith(resultText, "0-1")) {
    if (engineColour == Black) p.wins = OneMore(p.wins);
    else p.losses = OneMore(p.losses);
  } else {
    p.draws = OneMore(p.draws);
  }
  SavePlayers();
}
