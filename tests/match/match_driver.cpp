// Plays games between two xboard-protocol engines and checks every move
// with the program's own move generator, the way a graphical front end
// would drive them: xboard, protover 2, new, a time control, go, moves.
//
//   match_driver [--games N] [--seconds S] [--plies P] [--level MOVES SECONDS]
//                [--random-plies N --seed S] 'ENGINE A' 'ENGINE B'
//
// Engine commands are split at blanks (no shell). A plays White in the odd
// games. With --level the engines play on a clock, MOVES moves in SECONDS
// seconds, told to them with time and otim before each of their moves, and
// a side whose clock runs out loses. With --random-plies each pair of games
// starts from the same N random legal plies (drawn from the seed), once with
// each engine as White. The last line is the score of A. The exit status is 0 when every game ended without an illegal move,
// a time forfeit, a protocol error or a crashed engine; 77 when an engine
// cannot be started (the test is then skipped).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/match/engine_process.h"
#include "tests/match/match_moves.h"

namespace {

bool Handshake(Engine& e, int seconds) {
  e.Send("xboard");
  e.Send("protover 2");
  // Engines that know protocol 2 answer with features ending in done=1;
  // older ones say nothing, which is allowed.
  std::string line;
  auto deadline = Clock::now() + std::chrono::seconds(3);
  while (e.ReadLine(&line, deadline))
    if (line.find("done=1") != std::string::npos) break;
  e.Send("new");
  e.Send("easy");
  e.Send("st " + std::to_string(seconds));
  return true;
}

struct Clocks {
  int moves = 0;  // 0: fixed time per move (st)
  int seconds = 0;
};

std::string Centiseconds(double seconds) { return std::to_string(static_cast<long>(seconds * 100)); }

// Plays one game; returns an empty text on success, else what went wrong.
std::string PlayGame(Engine& white, Engine& black, int seconds, int maxPlies, const Clocks& clocks,
                     const std::vector<std::string>& opening, std::string* result) {
  NewGame();
  ResetHistory();
  for (Engine* e : {&white, &black}) {
    e->Send("new");
    e->Send("easy");
    if (clocks.moves > 0) {
      e->Send("level " + std::to_string(clocks.moves) + " 0:" + (clocks.seconds < 10 ? "0" : "") +
              std::to_string(clocks.seconds) + " 0");
      e->clock = clocks.seconds;
    } else {
      e->Send("st " + std::to_string(seconds));
    }
    e->movesMade = 0;
    e->waiting = false;
  }
  if (!opening.empty()) {
    for (Engine* e : {&white, &black}) {
      e->Send("force");
      for (const std::string& text : opening) e->Send(text);
      e->waiting = true;
    }
    for (const std::string& text : opening) {
      Move m = FindLegalMove(text);
      PlayMove(Board.sideToMove, &m);
    }
  }
  Engine* mover = Board.sideToMove == White ? &white : &black;
  Engine* other = mover == &white ? &black : &white;
  // After new an engine plays Black; go makes it play the side to move.
  mover->Send("go");
  mover->waiting = false;
  for (int ply = 0;; ++ply) {
    if (LegalMoveCount() == 0) {
      bool mated = SideToMoveInCheck();
      *result = mated ? (Board.sideToMove == White ? "0-1" : "1-0") : "1/2-1/2 stalemate";
      return "";
    }
    if (HistoryTop - LastIrreversible > 100) { *result = "1/2-1/2 fifty moves"; return ""; }
    if (Repetitions() >= 2) { *result = "1/2-1/2 repetition"; return ""; }
    if (ply >= maxPlies) { *result = "1/2-1/2 adjudicated"; return ""; }

    std::string line;
    const auto asked = Clock::now();
    const double allowed = clocks.moves > 0 ? mover->clock : seconds * 4.0;
    auto deadline = asked + std::chrono::milliseconds(static_cast<long>(allowed * 1000) + 5000);
    for (;;) {
      if (!mover->ReadLine(&line, deadline))
        return "no move within the time from " + mover->command + " at ply " + std::to_string(ply);
      if (line.rfind("move ", 0) == 0) break;
      if (line.rfind("Illegal move", 0) == 0) return mover->command + " rejected a move: " + line;
      if (line == "resign" || line.find("resign") != std::string::npos) {
        *result = (mover == &white) ? "0-1 resigns" : "1-0 resigns";
        return "";
      }
    }
    if (clocks.moves > 0) {
      mover->clock -= std::chrono::duration<double>(Clock::now() - asked).count();
      if (mover->clock < 0) {
        *result = (mover == &white) ? "0-1 time forfeit" : "1-0 time forfeit";
        return "";
      }
      if (++mover->movesMade % clocks.moves == 0) mover->clock += clocks.seconds;
    }
    std::string text = line.substr(5);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    Move m = FindLegalMove(text);
    if (!m) return mover->command + " played an illegal move " + text + " at ply " + std::to_string(ply);
    PlayMove(Board.sideToMove, &m);
    // As a front end does: the clocks first, then the move.
    if (clocks.moves > 0) {
      other->Send("time " + Centiseconds(other->clock));
      other->Send("otim " + Centiseconds(mover->clock));
    }
    other->Send(text);
    if (other->waiting) {
      other->Send("go");
      other->waiting = false;
    }
    std::swap(mover, other);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int games = 2, seconds = 1, plies = 200, randomPlies = 0;
  std::uint64_t seed = 1;
  Clocks clocks;
  std::vector<std::string> engines;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--games" && i + 1 < argc) games = std::atoi(argv[++i]);
    else if (a == "--level" && i + 2 < argc) {
      clocks.moves = std::atoi(argv[++i]);
      clocks.seconds = std::atoi(argv[++i]);
    } else if (a == "--random-plies" && i + 1 < argc) randomPlies = std::atoi(argv[++i]);
    else if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--seconds" && i + 1 < argc) seconds = std::atoi(argv[++i]);
    else if (a == "--plies" && i + 1 < argc) plies = std::atoi(argv[++i]);
    else engines.push_back(a);
  }
  if (engines.size() != 2) {
    std::fprintf(stderr,
                 "usage: match_driver [--games N] [--seconds S] [--plies P] [--level MOVES SECONDS]\n"
                 "                    [--random-plies N --seed S] 'ENGINE A' 'ENGINE B'\n");
    return 2;
  }
  SetUpDriver();

  Engine a, b;
  a.command = engines[0];
  b.command = engines[1];
  if (!a.Start() || !b.Start()) {
    std::printf("cannot start the engines; skipped\n");
    return 77;
  }
  Handshake(a, seconds);
  Handshake(b, seconds);
  int failures = 0;
  double scoreA = 0;
  int played = 0;
  std::vector<std::string> opening;
  for (int g = 0; g < games; ++g) {
    Engine& white = (g % 2 == 0) ? a : b;
    Engine& black = (g % 2 == 0) ? b : a;
    if (g % 2 == 0 && randomPlies > 0) opening = RandomOpening(randomPlies, seed + static_cast<std::uint64_t>(g / 2));
    std::string result;
    std::string error = PlayGame(white, black, seconds, plies, clocks, opening, &result);
    if (error.empty()) {
      ++played;
      const double whiteScore = result.rfind("1-0", 0) == 0 ? 1.0 : result.rfind("0-1", 0) == 0 ? 0.0 : 0.5;
      scoreA += (&white == &a) ? whiteScore : 1.0 - whiteScore;
    }
    std::printf("game %d: %s vs %s: %s (%d plies)\n", g + 1, white.command.c_str(), black.command.c_str(),
                error.empty() ? result.c_str() : ("FAILED: " + error).c_str(), HistoryTop + 1);
    std::fflush(stdout);
    if (!error.empty()) {
      ++failures;
      break;
    }
    // The engine to move may still be thinking about a game that was
    // adjudicated: let its answer come and go before the next game.
    for (Engine* e : {&white, &black}) e->Send("force");
    std::string line;
    auto drainUntil = Clock::now() + std::chrono::milliseconds(seconds * 1000 + 1500);
    for (Engine* e : {&white, &black})
      while (e->ReadLine(&line, drainUntil)) {
      }
  }
  a.Stop();
  b.Stop();
  std::printf("score of %s: %.1f of %d\n", a.command.c_str(), scoreA, played);
  return failures ? 1 : 0;
}
