// Plays whole games between two engines under a real game clock, the way a
// tournament manager does, and checks everything they say: every move with
// the program's own move generator, every principal variation a UCI engine
// reports, one bestmove per go, the clock of each side.
//
//   uci_match_driver [--games N] [--moves M] [--seconds S] [--plies P]
//                    [--option-a NAME=VALUE] [--option-b NAME=VALUE] ENGINE_A ENGINE_B
//
// An engine is uci:COMMAND or xboard:COMMAND (split at blanks, no shell).
// The control is M moves in S seconds, repeating (default 40 in 20). A plays
// White in the odd games. --option-a/-b set a UCI option of that engine
// (repeatable). A is the engine under test, B its sparring partner. Exit
// status 0 when every game ended without an illegal move, a protocol error
// or a crashed engine, and A never lost on time; B overstepping its clock
// loses that game, as under any tournament manager, and is reported, but
// says nothing about A. 77 when an engine cannot be started (the test is
// then skipped).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/engine_state.h"
#include "eval/evaluate.h"
#include "tests/match/engine_process.h"
#include "tests/match/match_moves.h"

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// An engine with what the match needs to know of it: the protocol it
// speaks, the options to give it, how close it came to its flag.
struct Player : Engine {
  bool uci = false;
  std::vector<std::string> options;  // NAME=VALUE
  double leastLeft = 1e9;  // the least time left on its clock after a move, over all games
  bool underTest = false;  // engine A: its time forfeit fails the run
};

// Whether the moves form a legal line from the current position.
bool LegalLine(const std::vector<std::string>& moves, std::string* bad) {
  std::vector<Move> played;
  bool legal = true;
  for (const std::string& text : moves) {
    Move m = FindLegalMove(text);
    if (!m) {
      *bad = text;
      legal = false;
      break;
    }
    PlayMove(Board.sideToMove, &m);
    played.push_back(m);
  }
  for (auto it = played.rbegin(); it != played.rend(); ++it) RetractMove(Board.sideToMove, &*it);
  return legal;
}

// The UCI hand-shake: uci ... uciok, the options, isready ... readyok.
std::string UciHandshake(Player& e) {
  e.Send("uci");
  std::string line;
  auto deadline = Clock::now() + std::chrono::seconds(10);
  bool named = false;
  for (;;) {
    if (!e.ReadLine(&line, deadline)) return e.name + ": no uciok";
    if (StartsWith(line, "id name ")) named = true;
    if (line == "uciok") break;
  }
  if (!named) return e.name + ": no id name before uciok";
  for (const std::string& option : e.options) {
    const std::size_t eq = option.find('=');
    e.Send("setoption name " + option.substr(0, eq) + " value " + option.substr(eq + 1));
  }
  e.Send("isready");
  for (;;) {
    if (!e.ReadLine(&line, deadline)) return e.name + ": no readyok";
    if (line == "readyok") return "";
    if (StartsWith(line, "info string Unknown option")) return e.name + ": " + line;
  }
}

struct GameClock {
  int movesPerControl;
  double secondsPerControl;
  double left[2];
  int movesToGo[2];
  void Start() {
    for (int c = 0; c < 2; ++c) left[c] = secondsPerControl, movesToGo[c] = movesPerControl;
  }
  // Charges a move; a new control period adds its time.
  void Charge(int side, double seconds) {
    left[side] -= seconds;
    if (--movesToGo[side] == 0) {
      movesToGo[side] = movesPerControl;
      left[side] += secondsPerControl;
    }
  }
};

long Ms(double seconds) { return static_cast<long>(seconds * 1000); }

// A UCI engine's answer to go: every line is one of the protocol's, every
// pv legal, exactly one bestmove. Returns an error text, or "" with *move.
std::string UciMove(Player& e, const std::string& moves, const GameClock& clock, double limit, std::string* move) {
  e.Send("position startpos" + (moves.empty() ? "" : " moves" + moves));
  e.Send("go wtime " + std::to_string(Ms(clock.left[White])) + " btime " + std::to_string(Ms(clock.left[Black])) +
         " movestogo " + std::to_string(clock.movesToGo[Board.sideToMove]));
  std::string line;
  auto deadline = Clock::now() + std::chrono::milliseconds(Ms(limit) + 2000);
  for (;;) {
    if (!e.ReadLine(&line, deadline)) return e.name + ": no bestmove";
    std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    if (w[0] == "info") {
      for (std::size_t i = 1; i < w.size(); ++i)
        if (w[i] == "pv") {
          std::string bad;
          std::vector<std::string> pv(w.begin() + static_cast<long>(i) + 1, w.end());
          if (pv.empty()) return e.name + ": empty pv: " + line;
          if (!LegalLine(pv, &bad)) return e.name + ": illegal move " + bad + " in pv: " + line;
          break;
        }
      continue;
    }
    if (w[0] == "bestmove") {
      if (w.size() < 2) return e.name + ": bestmove without a move";
      *move = w[1];
      if (w.size() >= 4 && w[2] == "ponder") {
        std::string bad;
        if (!LegalLine({w[1], w[3]}, &bad)) return e.name + ": illegal ponder line: " + line;
      } else if (w.size() != 2) {
        return e.name + ": malformed bestmove: " + line;
      }
      return "";
    }
    return e.name + ": not a protocol line: " + line;
  }
}

// An xboard engine's answer: its clocks, then go (its first move as White)
// or the opponent's move; thinking output is ignored.
std::string XboardMove(Player& e, const std::string& last, const GameClock& clock, bool first, double limit,
                       std::string* move, std::string* result) {
  const int side = Board.sideToMove;
  e.Send("time " + std::to_string(Ms(clock.left[side]) / 10));
  e.Send("otim " + std::to_string(Ms(clock.left[side ^ 1]) / 10));
  e.Send(first ? "go" : last);
  std::string line;
  auto deadline = Clock::now() + std::chrono::milliseconds(Ms(limit) + 2000);
  for (;;) {
    if (!e.ReadLine(&line, deadline)) return e.name + ": no move";
    if (StartsWith(line, "move ")) {
      *move = Words(line.substr(5))[0];
      return "";
    }
    if (StartsWith(line, "Illegal move")) return e.name + " rejected a move: " + line;
    if (line.find("resign") != std::string::npos) {
      *result = side == White ? "0-1 (White resigns)" : "1-0 (Black resigns)";
      return "";
    }
  }
}

// Plays one game; returns "" on success, else what went wrong.
std::string PlayGame(Player* engines[2], GameClock clock, int maxPlies, std::string* result) {
  NewGame();
  ResetHistory();
  clock.Start();
  std::string moves, last;
  for (int c = 0; c < 2; ++c) {
    Player& e = *engines[c];
    if (e.uci) {
      e.Send("ucinewgame");
      e.Send("isready");
      std::string line;
      auto deadline = Clock::now() + std::chrono::seconds(10);
      do {
        if (!e.ReadLine(&line, deadline)) return e.name + ": no readyok after ucinewgame";
      } while (line != "readyok");
    } else {
      // After new an xboard engine plays Black; White's is told to go.
      e.Send("new");
      e.Send("easy");
      const int total = static_cast<int>(clock.secondsPerControl);
      e.Send("level " + std::to_string(clock.movesPerControl) + " " + std::to_string(total / 60) + ":" +
             std::to_string(total % 60) + " 0");
    }
  }
  for (int ply = 0;; ++ply) {
    const int side = Board.sideToMove;
    if (LegalMoveCount() == 0) {
      *result = SideToMoveInCheck() ? (side == White ? "0-1 (mate)" : "1-0 (mate)") : "1/2-1/2 (stalemate)";
      return "";
    }
    if (HistoryTop - LastIrreversible >= 100) return *result = "1/2-1/2 (fifty moves)", "";
    if (Repetitions() >= 2) return *result = "1/2-1/2 (repetition)", "";
    if (IsDrawnPosition()) return *result = "1/2-1/2 (no mating material)", "";
    if (ply >= maxPlies) return *result = "* (adjudicated at the ply limit)", "";

    Player& e = *engines[side];
    std::string move;
    const auto sent = Clock::now();
    std::string error;
    if (e.uci) {
      error = UciMove(e, moves, clock, clock.left[side], &move);
    } else {
      error = XboardMove(e, last, clock, ply == 0, clock.left[side], &move, result);
    }
    const double used = std::chrono::duration<double>(Clock::now() - sent).count();
    if (!error.empty()) return error + " at ply " + std::to_string(ply);
    if (move.empty()) return "";  // resigned
    if (used > clock.left[side]) {
      const std::string forfeit = e.name + " lost on time at ply " + std::to_string(ply) + " (" +
                                  std::to_string(used) + " s used of " + std::to_string(clock.left[side]) + ")";
      if (e.underTest) return forfeit;
      *result = (side == White ? "0-1 (" : "1-0 (") + forfeit + ")";
      return "";
    }
    if (clock.left[side] - used < e.leastLeft) e.leastLeft = clock.left[side] - used;
    clock.Charge(side, used);
    Move m = FindLegalMove(move);
    if (!m) return e.name + " played an illegal move " + move + " at ply " + std::to_string(ply);
    PlayMove(Board.sideToMove, &m);
    moves += " " + move;
    last = move;
  }
}

}  // namespace

int main(int argc, char** argv) {
  int games = 2, movesPerControl = 40, plies = 400;
  double seconds = 20;
  std::vector<std::string> engineArgs, options[2];
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--games" && i + 1 < argc) games = std::atoi(argv[++i]);
    else if (a == "--moves" && i + 1 < argc) movesPerControl = std::atoi(argv[++i]);
    else if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (a == "--plies" && i + 1 < argc) plies = std::atoi(argv[++i]);
    else if (a == "--option-a" && i + 1 < argc) options[0].push_back(argv[++i]);
    else if (a == "--option-b" && i + 1 < argc) options[1].push_back(argv[++i]);
    else engineArgs.push_back(a);
  }
  if (engineArgs.size() != 2) {
    std::fprintf(stderr, "usage: uci_match_driver [--games N] [--moves M] [--seconds S] [--plies P] "
                         "[--option-a NAME=VALUE] [--option-b NAME=VALUE] uci:ENGINE|xboard:ENGINE ...\n");
    return 2;
  }
  SetUpDriver();
  SetMode(EngineMode);  // moves in lower-case coordinates

  Player engine[2];
  for (int k = 0; k < 2; ++k) {
    const std::string& arg = engineArgs[k];
    engine[k].uci = StartsWith(arg, "uci:");
    if (!engine[k].uci && !StartsWith(arg, "xboard:")) {
      std::fprintf(stderr, "an engine is uci:COMMAND or xboard:COMMAND, not %s\n", arg.c_str());
      return 2;
    }
    engine[k].command = arg.substr(arg.find(':') + 1);
    engine[k].options = options[k];
    engine[k].underTest = k == 0;
  }
  if (!engine[0].Start() || !engine[1].Start()) {
    std::printf("cannot start the engines; skipped\n");
    return 77;
  }
  int failures = 0;
  for (Player& e : engine) {
    if (!e.uci) {
      e.Send("xboard");
      e.Send("protover 2");
      continue;
    }
    const std::string error = UciHandshake(e);
    if (!error.empty()) {
      std::printf("FAILED: %s\n", error.c_str());
      failures = 1;
    }
  }
  GameClock clock{movesPerControl, seconds, {0, 0}, {0, 0}};
  for (int g = 0; g < games && failures == 0; ++g) {
    Player* players[2] = {&engine[g % 2], &engine[(g + 1) % 2]};
    std::string result;
    const auto started = Clock::now();
    const std::string error = PlayGame(players, clock, plies, &result);
    const double took = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf("game %d: %s (W) vs %s (B): %s, %d plies, %.0f s\n", g + 1, players[0]->name.c_str(),
                players[1]->name.c_str(), error.empty() ? result.c_str() : ("FAILED: " + error).c_str(),
                HistoryTop + 1, took);
    std::fflush(stdout);
    if (!error.empty()) ++failures;
    for (Player* e : players)
      if (!e->uci) e->Send("force");
  }
  for (const Player& e : engine)
    if (e.leastLeft < 1e9) std::printf("%s: least time left on its clock after a move %.3f s\n", e.name.c_str(), e.leastLeft);
  engine[0].Stop(2);
  engine[1].Stop(2);
  return failures ? 1 : 0;
}
