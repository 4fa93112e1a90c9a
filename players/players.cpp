// The players file: reading it, finding and ordering its records, writing it
// back, and counting one more game.
#include "players/players.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "search/iterate.h"

void LoadPlayers() {
  PlayerTable.clear();
  PlayerCount = 0;
  std::FILE* file = std::fopen(PlayerFileName, "r");
  if (file == nullptr) return;
  PlayerRecord record{};
  int fields;
  // A line counts only when all four fields were read. A partly read line is
  // dropped, and scanning resumes at the first field it could not read, so
  // every pass consumes input and the loop ends at the end of the file.
  while ((fields = std::fscanf(file, "%49s %d %d %d\n", record.name, &record.wins, &record.losses,
                               &record.draws)) != EOF) {
    if (fields == 4) PlayerTable.push_back(record);
  }
  std::fclose(file);
  PlayerCount = static_cast<int>(PlayerTable.size());
}

int FindPlayer(const char* key) {
  for (int i = 0; i < PlayerCount; i++) {
    const char* name = PlayerTable[i].name;
    if (std::strncmp(name, key, std::strlen(name)) == 0) return i;
  }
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

// Writes every record to an open file and makes it durable; false when any
// part of it failed (a full disk shows only at the flush).
static bool WriteRecords(std::FILE* file) {
  for (int i = 0; i < PlayerCount; i++) {
    const PlayerRecord& p = PlayerTable[i];
    if (std::fprintf(file, "%s %d %d %d\n", p.name, p.wins, p.losses, p.draws) < 0) return false;
  }
  return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

int SavePlayers() {
  SortPlayers("reverse");
  std::FILE* file = std::fopen(PlayerTempFileName, "w");
  if (file == nullptr) return 1;
  bool written = WriteRecords(file);
  if (std::fclose(file) != 0) written = false;
  // Only a complete new file replaces the old one; rename swaps them in one
  // step, so the database is always either the old or the new one.
  if (!written || std::rename(PlayerTempFileName, PlayerFileName) != 0) {
    std::remove(PlayerTempFileName);
    return 1;
  }
  return 0;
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

void UpdatePlayer(const char* name, const char* resultText) {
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
    if (SearchSide == White) p.wins++;
    if (SearchSide == Black) p.losses++;
  } else if (BeginsWith(resultText, "0-1")) {
    if (SearchSide == Black) p.wins++;
    if (SearchSide == White) p.losses++;
  } else {
    p.draws++;
  }
  SavePlayers();  // a file that cannot be written loses this game, silently
}
