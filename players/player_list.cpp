// The list command: the players table printed in the order asked for.
#include <cstdio>

#include "board/engine_state.h"
#include "players/players.h"

// Lines shown before the listing waits for a key press.
static constexpr int ListPageLength = 10;

void ListPlayers(const char* order) {
  LoadPlayers();
  SortPlayers(order);
  for (int i = 0; i < PlayerCount; i++) {
    const PlayerRecord& p = PlayerTable[i];
    std::printf("%s %2.0f%% %lld %lld %lld\n", p.name, PlayerScorePercent(p), p.wins, p.losses, p.draws);
    // Under the xboard protocol the next character on standard input is the
    // front end's next command, not a key press, so the listing runs on.
    if ((i + 1) % ListPageLength == 0 && !IsSet(EngineMode)) {
      std::printf("[Type a character to continue.]\n");
      std::fflush(stdout);
      std::getchar();
    }
  }
}

void ListCommand(const char* arg) {
  if (arg == nullptr) arg = "";
  if (arg[0] == '?') {
    std::printf("name    - list known players alphabetically\n");
    std::printf("score   - list by Tarvok best result first \n");
    std::printf("reverse - list by Tarvok worst result first\n");
  } else if (arg[0] == '\0') {
    // "rscore" starts none of the order words, so the file order is shown:
    // worst result first, as the last update wrote it.
    ListPlayers("rscore");
  } else {
    ListPlayers(arg);
  }
}
