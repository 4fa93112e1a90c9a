// Searches of the parallel engine stopped at random moments, the way a
// front end stops them: ? (move now), force, new and quit, each at a random
// time after go, in random positions, with a random limit of depth (sd N,
// the front end's depth limit, which leaves the search listening to the
// input) or time (st N).
// Every move the engine plays must be legal in the position it was asked
// about; after force and new it must answer a ping within seconds (no hang); after
// quit it must end by itself with status 0 (no crash, no thread left
// behind). The engine's standard error is ours, so a ThreadSanitizer build
// shows its reports here (and ends with a non-zero status).
//
//   smp_stress [--searches N] [--seed S] [--max-wait MS] [--max-depth D]
//              [--max-seconds S] 'ENGINE COMMAND'
//
// Exit status 0 when all went well, 1 at the first fault, 77 when the engine
// cannot be started.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/match/engine_process.h"
#include "tests/match/match_moves.h"

namespace {

std::uint64_t State = 1;
std::uint64_t Random(std::uint64_t n) {
  State ^= State << 13, State ^= State >> 7, State ^= State << 17;
  return State % n;
}

bool Handshake(Engine& e) {
  e.Send("xboard");
  e.Send("protover 2");
  std::string line;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (e.ReadLine(&line, deadline))
    if (line.find("done=1") != std::string::npos) return true;
  return false;
}

// The move text of a "move X" line, checked against the position; empty
// text and a message in *fault when it is not legal.
bool CheckMove(const std::string& line, const std::vector<std::string>& legal, std::string* fault) {
  std::string text = line.substr(5);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  for (const std::string& m : legal)
    if (m == text) return true;
  *fault = "illegal move " + text;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  bool verbose = false;
  int searches = 200, maxWait = 1500, maxDepth = 14, maxSeconds = 3;
  std::string command;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--searches" && i + 1 < argc) searches = std::atoi(argv[++i]);
    else if (a == "--seed" && i + 1 < argc) State = std::strtoull(argv[++i], nullptr, 10) * 2654435761u + 1;
    else if (a == "--max-wait" && i + 1 < argc) maxWait = std::atoi(argv[++i]);
    else if (a == "--verbose") verbose = true;
    else if (a == "--max-depth" && i + 1 < argc) maxDepth = std::atoi(argv[++i]);
    else if (a == "--max-seconds" && i + 1 < argc) maxSeconds = std::atoi(argv[++i]);
    else command = a;
  }
  if (command.empty()) {
    std::fprintf(stderr,
                 "usage: smp_stress [--searches N] [--seed S] [--max-wait MS] [--max-depth D] [--max-seconds S]\n"
                 "                  'ENGINE COMMAND'\n");
    return 2;
  }
  SetUpDriver();

  Engine engine;
  engine.command = command;
  engine.keepStderr = true;
  if (!engine.Start()) {
    std::printf("cannot start %s; skipped\n", command.c_str());
    return 77;
  }
  if (!Handshake(engine)) {
    std::printf("FAILED: no features from %s\n", command.c_str());
    engine.Stop();
    return 1;
  }

  int counts[4] = {0, 0, 0, 0};
  const char* const stoppers[4] = {"?", "force", "new", "quit"};
  for (int n = 0; n < searches; ++n) {
    // A position some random plies into a game.
    NewGame();
    ResetHistory();
    engine.Send("new");
    engine.Send("force");
    const int plies = static_cast<int>(Random(40));
    for (int p = 0; p < plies; ++p) {
      std::vector<std::string> legal = LegalMoves();
      if (legal.empty()) break;
      const std::string text = legal[Random(legal.size())];
      Move m = FindLegalMove(text);
      PlayMove(Board.sideToMove, &m);
      engine.Send(text);
    }
    const std::vector<std::string> legal = LegalMoves();
    if (legal.empty()) continue;  // the game ended on the way there

    if (Random(2)) engine.Send("sd " + std::to_string(1 + Random(static_cast<std::uint64_t>(maxDepth))));
    else engine.Send("st " + std::to_string(1 + Random(static_cast<std::uint64_t>(maxSeconds))));
    const auto started = Clock::now();
    engine.Send("go");
    std::this_thread::sleep_for(std::chrono::milliseconds(Random(static_cast<std::uint64_t>(maxWait) + 1)));

    const int kind = Random(10) < 4 ? 0 : Random(10) < 8 ? 1 + static_cast<int>(Random(2)) : 3;
    ++counts[kind];
    std::string fault, line;
    if (kind == 3) {
      int status = 0;
      if (!engine.Quit(10, &status)) fault = "did not end after quit";
      else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fault = "ended with status " + std::to_string(status);
      else if (!engine.Start() || !Handshake(engine)) fault = "could not be started again";
    } else {
      engine.Send(stoppers[kind]);
      // After ? the move comes; after force or new the engine answers the
      // ping, having played a move only if it had finished before.
      const std::string pong = "pong " + std::to_string(n);
      if (kind != 0) engine.Send("ping " + std::to_string(n));
      const auto deadline = Clock::now() + std::chrono::seconds(kind == 0 ? 15 : 10);
      for (;;) {
        if (!engine.ReadLine(&line, deadline)) {
          fault = kind == 0 ? "no move after ?" : "no pong after " + std::string(stoppers[kind]);
          break;
        }
        if (line.rfind("move ", 0) == 0) {
          if (!CheckMove(line, legal, &fault)) break;
          if (kind == 0) break;
        }
        if (kind != 0 && line == pong) break;
      }
    }
    if (verbose)
      std::printf("search %d: %d plies in, stopped by %s, %.2f s\n", n + 1, plies, stoppers[kind],
                  std::chrono::duration<double>(Clock::now() - started).count());
    if (!fault.empty()) {
      std::printf("FAILED at search %d (%d plies in, stopped by %s): %s\n", n + 1, plies, stoppers[kind],
                  fault.c_str());
      engine.Stop();
      return 1;
    }
  }
  int status = 0;
  const bool ended = engine.Quit(10, &status);
  std::printf("%d searches stopped by ? %d, force %d, new %d, quit %d; %s\n", searches, counts[0], counts[1],
              counts[2], counts[3], ended && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "all well" : "FAILED at the end");
  return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
