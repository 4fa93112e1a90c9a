// Measures the strength of one engine against another: games in parallel
// on a clock, from varied openings played once with each colour, and the
// statistics engine testers go by (Elo with its margin, likelihood of
// superiority, a sequential test that stops as soon as it has shown enough).
// scripts/elo.sh is the way in; its header lists the options.
//
// Each concurrent game slot is a worker process with its own pair of engine
// processes and its own copy of the board the referee judges moves on (the
// board is global, so a process rather than a thread). The parent hands out
// games, gathers their results, keeps the counts, writes the PGN file and
// stops the workers when the match is over.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "bench/elo/game.h"
#include "bench/elo/openings.h"
#include "bench/elo/player.h"
#include "bench/elo/stats.h"
#include "board/engine_state.h"
#include "tests/match/match_moves.h"

namespace {

using namespace elo;

struct EngineSpec {
  std::string command, proto = "xboard", name;
  std::vector<std::string> options, initLines;
};

struct Settings {
  EngineSpec engine[2];  // A, B
  TimeControl tc;
  Adjudication adj;
  int concurrency = 1;
  long games = -1;  // -1: as many as the test needs, or 100 without one
  bool sprt = false;
  double elo0 = 0, elo1 = 5, alpha = 0.05, beta = 0.05;
  std::string openings, pgn;
  int plies = 8;
  std::uint64_t seed = 1;
  bool quiet = false;
};

const char* const Usage =
    "usage: elo_match --a CMD [--a-proto xboard|uci] [--a-option NAME=VALUE] [--a-init LINE] [--a-name NAME]\n"
    "                 --b CMD [--b-proto ...] [--b-option ...] [--b-init ...] [--b-name ...]\n"
    "                 [--tc 40/10 | --tc 10+0.1] [--timemargin MS] [--concurrency C]\n"
    "                 [--games N] [--sprt ELO0 ELO1] [--alpha A] [--beta B]\n"
    "                 [--openings FILE.pgn] [--plies K] [--seed S] [--pgn OUT.pgn]\n"
    "                 [--no-adjudication] [--resign MOVES CP] [--draw MOVE MOVES CP] [--max-plies P] [--quiet]\n";

bool ParseTimeControl(const std::string& text, TimeControl* tc) {
  const std::size_t slash = text.find('/'), plus = text.find('+');
  if (slash != std::string::npos) {
    tc->moves = std::atoi(text.substr(0, slash).c_str());
    tc->seconds = std::atof(text.substr(slash + 1).c_str());
    tc->increment = 0;
    return tc->moves > 0 && tc->seconds > 0;
  }
  tc->moves = 0;
  tc->seconds = std::atof(text.substr(0, plus).c_str());
  tc->increment = plus == std::string::npos ? 0 : std::atof(text.substr(plus + 1).c_str());
  return tc->seconds > 0;
}

bool ParseArguments(int argc, char** argv, Settings* s) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto more = [&](int n) { return i + n < argc; };
    if ((a == "--a" || a == "--b") && more(1)) s->engine[a[2] - 'a'].command = argv[++i];
    else if (a.size() > 4 && (a.rfind("--a-", 0) == 0 || a.rfind("--b-", 0) == 0) && more(1)) {
      EngineSpec& e = s->engine[a[2] - 'a'];
      const std::string what = a.substr(4), value = argv[++i];
      if (what == "proto") e.proto = value;
      else if (what == "option") e.options.push_back(value);
      else if (what == "init") e.initLines.push_back(value);
      else if (what == "name") e.name = value;
      else return false;
    } else if (a == "--tc" && more(1)) {
      if (!ParseTimeControl(argv[++i], &s->tc)) return false;
    } else if (a == "--level" && more(2)) {
      s->tc.moves = std::atoi(argv[++i]);
      s->tc.seconds = std::atof(argv[++i]);
    } else if (a == "--inc" && more(1)) s->tc.increment = std::atof(argv[++i]);
    else if (a == "--timemargin" && more(1)) s->tc.margin = std::atof(argv[++i]) / 1000;
    else if (a == "--concurrency" && more(1)) s->concurrency = std::atoi(argv[++i]);
    else if (a == "--games" && more(1)) s->games = std::atol(argv[++i]);
    else if (a == "--sprt" && more(2)) {
      s->sprt = true;
      s->elo0 = std::atof(argv[++i]);
      s->elo1 = std::atof(argv[++i]);
    } else if (a == "--alpha" && more(1)) s->alpha = std::atof(argv[++i]);
    else if (a == "--beta" && more(1)) s->beta = std::atof(argv[++i]);
    else if (a == "--openings" && more(1)) s->openings = argv[++i];
    else if ((a == "--plies" || a == "--random-plies") && more(1)) s->plies = std::atoi(argv[++i]);
    else if (a == "--seed" && more(1)) s->seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--pgn" && more(1)) s->pgn = argv[++i];
    else if (a == "--no-adjudication") s->adj.enabled = false;
    else if (a == "--resign" && more(2)) {
      s->adj.winMoves = std::atoi(argv[++i]);
      s->adj.winCp = std::atoi(argv[++i]);
    } else if (a == "--draw" && more(3)) {
      s->adj.drawMove = std::atoi(argv[++i]);
      s->adj.drawMoves = std::atoi(argv[++i]);
      s->adj.drawCp = std::atoi(argv[++i]);
    } else if (a == "--max-plies" && more(1)) s->adj.maxPlies = std::atoi(argv[++i]);
    else if (a == "--quiet") s->quiet = true;
    else return false;
  }
  for (const EngineSpec& e : s->engine)
    if (e.command.empty() || (e.proto != "xboard" && e.proto != "uci")) return false;
  if (s->concurrency < 1) s->concurrency = 1;
  if (s->games < 0) s->games = s->sprt ? 100000 : 100;
  s->games += s->games % 2;  // whole pairs
  return true;
}

// The name of an engine in the PGN and the log: the one given, else its
// program's file name, marked A or B when both have the same.
void NameEngines(Settings* s) {
  std::string base[2];
  for (int k = 0; k < 2; ++k) {
    const std::string first = Words(s->engine[k].command)[0];
    base[k] = first.substr(first.rfind('/') + 1);
  }
  for (int k = 0; k < 2; ++k)
    if (s->engine[k].name.empty()) s->engine[k].name = base[0] == base[1] ? base[k] + "-" + "AB"[k] : base[k];
}

// An engine named without a directory ("stockfish") is looked for on the
// PATH, as a shell would, since engines are started without one.
void FindOnPath(EngineSpec* e) {
  const std::vector<std::string> words = Words(e->command);
  if (words.empty() || words[0].find('/') != std::string::npos) return;
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(start, end - start) + "/" + words[0];
    if (end > start && access(candidate.c_str(), X_OK) == 0) {
      e->command = candidate + e->command.substr(e->command.find(words[0]) + words[0].size());
      return;
    }
    start = end + 1;
  }
}

// ---- the worker: one game slot with its own two engines -----------------

// Reads one line from a descriptor, byte by byte (the parent's orders are
// short and rare); false at the end.
bool ReadOrder(int fd, std::string* line) {
  line->clear();
  char c;
  for (;;) {
    const ssize_t n = read(fd, &c, 1);
    if (n <= 0) return false;
    if (c == '\n') return true;
    *line += c;
  }
}

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Orders are "game INDEX A_WHITE PLIES MOVE...". Each result goes back as
// three lines: "result INDEX RESULT FAULT FAULTY ADJUDICATED PLIES LEFT_A
// LEFT_B" (the least time left on each engine's clock), the reason, the
// move text.
[[noreturn]] void RunWorker(const Settings& s, int orders, int results) {
  SetUpDriver();
  SetMode(EngineMode);  // promotions in lower case, as engines write them
  Player engine[2];
  for (int k = 0; k < 2; ++k) {
    engine[k].command = s.engine[k].command;
    engine[k].uci = s.engine[k].proto == "uci";
    engine[k].options = s.engine[k].options;
    engine[k].initLines = s.engine[k].initLines;
  }
  bool running[2] = {false, false};
  std::string order;
  while (ReadOrder(orders, &order)) {
    std::vector<std::string> w = Words(order);
    if (w.size() < 4 || w[0] != "game") continue;
    const long index = std::atol(w[1].c_str());
    const bool aWhite = w[2] == "1";
    const Line opening(w.begin() + 4, w.end());
    for (int k = 0; k < 2; ++k) {
      if (running[k]) continue;
      const std::string error = StartPlayer(engine[k]);
      if (!error.empty()) {
        WriteAll(results, "error " + std::string(1, "AB"[k]) + " " + error + "\n");
        engine[k].End();
        _exit(1);
      }
      running[k] = true;
    }
    Player* players[2] = {aWhite ? &engine[0] : &engine[1], aWhite ? &engine[1] : &engine[0]};
    GameResult g = PlayGame(players, s.tc, s.adj, opening);
    const int faultyEngine = g.faulty < 0 ? -1 : (players[g.faulty] == &engine[0] ? 0 : 1);
    for (Player* p : players)
      if (!p->uci && p->pid > 0) p->Send("result " + g.result + " {" + g.reason + "}");
    if (faultyEngine >= 0) {
      engine[faultyEngine].End();
      running[faultyEngine] = false;
    }
    char head[200];
    std::snprintf(head, sizeof head, "result %ld %s %s %c %d %d %.3f %.3f\n", index, g.result.c_str(), FaultName(g.fault),
                  faultyEngine < 0 ? '-' : "AB"[faultyEngine], g.adjudicated ? 1 : 0, g.plies,
                  g.leastLeft[aWhite ? White : Black], g.leastLeft[aWhite ? Black : White]);
    WriteAll(results, head + g.reason + "\n" + g.moveText + "\n");
  }
  for (Player& e : engine) e.End();
  _exit(0);
}

struct Worker {
  pid_t pid = -1;
  int orders = -1, results = -1;
  std::string input;  // bytes read from it, not yet whole records
  long game = -1;     // the game it plays, -1 when idle
};

bool SpawnWorker(const Settings& s, Worker* w) {
  int down[2], up[2];
  if (pipe(down) != 0 || pipe(up) != 0) return false;
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // A group of its own with its engines, so that the match can end them
    // all at once, and the terminal's Ctrl-C reaches only the parent.
    setpgid(0, 0);
    signal(SIGINT, SIG_IGN);
    close(down[1]);
    close(up[0]);
    RunWorker(s, down[0], up[1]);
  }
  setpgid(pid, pid);
  close(down[0]);
  close(up[1]);
  w->pid = pid;
  w->orders = down[1];
  w->results = up[0];
  return true;
}

// ---- the parent: scheduling, counting, reporting -------------------------

volatile sig_atomic_t Interrupted = 0;
void OnInterrupt(int) { Interrupted = 1; }

// Ctrl-C (or a kill) ends the match with the summary of the games so far.
// Set again after each random opening: a new game on the board puts back
// the program's own handler of Ctrl-C.
void CatchInterrupt() {
  signal(SIGINT, OnInterrupt);
  signal(SIGTERM, OnInterrupt);
}

struct Tally {
  long wins = 0, draws = 0, losses = 0;  // of A
  long pairs[5] = {0, 0, 0, 0, 0};       // pairs by A's score in half points
  long faults[2][5] = {};                // [engine][fault]
  long adjudicated = 0;
  double leastLeft[2] = {1e9, 1e9};      // over all games, per engine
  std::vector<int> pairHalves;           // A's half points in each pair so far, -1 before its first game
  std::vector<int> pairGames;
};

// A's score of a result, in half points.
int HalfPoints(const std::string& result, bool aWhite) {
  const int white = result == "1-0" ? 2 : result == "0-1" ? 0 : 1;
  return aWhite ? white : 2 - white;
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[16];
  std::strftime(text, sizeof text, "%Y.%m.%d", &tm);
  return text;
}

// The move text wrapped before 80 columns, as PGN readers expect.
std::string Wrapped(const std::string& text) {
  std::string out, line;
  for (const std::string& word : Words(text)) {
    if (!line.empty() && line.size() + 1 + word.size() > 79) out += line + "\n", line.clear();
    line += (line.empty() ? "" : " ") + word;
  }
  return out + line + "\n";
}

std::string Termination(const std::string& fault, bool adjudicated) {
  if (fault == "time") return "time forfeit";
  if (fault == "illegal") return "rules infraction";
  if (fault == "protocol" || fault == "crash") return "abandoned";
  return adjudicated ? "adjudication" : "normal";
}

void PrintSummary(const Settings& s, const Tally& t, long played) {
  const Estimate tri = Trinomial(t.wins, t.draws, t.losses);
  const Estimate penta = Pentanomial(t.pairs);
  const SprtBounds bounds = Bounds(s.alpha, s.beta);
  const double llr = LogLikelihoodRatio(penta, s.elo0, s.elo1);
  const std::string& a = s.engine[0].name;
  const std::string& b = s.engine[1].name;
  std::printf("\nScore of %s vs %s: %ld - %ld - %ld (W - L - D) of %ld games  [%.1f%%]\n", a.c_str(), b.c_str(), t.wins,
              t.losses, t.draws, played, 100 * tri.score);
  std::printf("Elo difference: %+.1f +/- %.1f (95%%, pentanomial over %d pairs)\n", penta.elo, penta.margin, penta.units);
  std::printf("                %+.1f +/- %.1f (95%%, trinomial over %d games)\n", tri.elo, tri.margin, tri.units);
  std::printf("Pairs (0, 1/2, 1, 3/2, 2 points): %ld %ld %ld %ld %ld\n", t.pairs[0], t.pairs[1], t.pairs[2], t.pairs[3],
              t.pairs[4]);
  std::printf("LOS: %.1f%%   Draw ratio: %.1f%%   Adjudicated: %ld\n",
              100 * LikelihoodOfSuperiority(t.wins, t.losses), played ? 100.0 * t.draws / played : 0.0, t.adjudicated);
  const char* verdict = llr >= bounds.upper ? "H1 accepted" : llr <= bounds.lower ? "H0 accepted" : "inconclusive";
  std::printf("SPRT (elo0 %g, elo1 %g, alpha %g, beta %g): LLR %.2f [%.2f, %.2f]  %s\n", s.elo0, s.elo1, s.alpha, s.beta,
              llr, bounds.lower, bounds.upper, verdict);
  for (int k = 0; k < 2; ++k) {
    std::printf("Faults of %s: illegal moves %ld, time forfeits %ld, protocol errors %ld, crashes %ld", s.engine[k].name.c_str(),
                t.faults[k][1], t.faults[k][2], t.faults[k][3], t.faults[k][4]);
    if (t.leastLeft[k] < 1e9) std::printf("; least time left after a move %.3f s", t.leastLeft[k]);
    std::printf("\n");
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(Usage, stdout);
    return 0;
  }
  if (!ParseArguments(argc, argv, &s)) {
    std::fputs(Usage, stderr);
    return 2;
  }
  for (EngineSpec& e : s.engine) FindOnPath(&e);
  NameEngines(&s);
  SetUpDriver();
  SetMode(EngineMode);

  std::vector<Line> openings;
  if (!s.openings.empty()) {
    openings = ReadPgnOpenings(s.openings, s.plies);
    if (openings.empty()) {
      std::fprintf(stderr, "no openings of %d plies in %s\n", s.plies, s.openings.c_str());
      return 2;
    }
    Shuffle(openings, s.seed);
    std::printf("%zu openings of %d plies from %s\n", openings.size(), s.plies, s.openings.c_str());
  }
  auto openingOf = [&](long pair) {
    if (!openings.empty()) return openings[static_cast<std::size_t>(pair) % openings.size()];
    return RandomOpening(s.plies, s.seed + static_cast<std::uint64_t>(pair));
  };

  std::FILE* pgn = nullptr;
  if (!s.pgn.empty() && !(pgn = std::fopen(s.pgn.c_str(), "a"))) {
    std::fprintf(stderr, "cannot write %s\n", s.pgn.c_str());
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  CatchInterrupt();

  const int slots = static_cast<int>(std::min<long>(s.concurrency, s.games));
  std::vector<Worker> workers(static_cast<std::size_t>(slots));
  for (Worker& w : workers)
    if (!SpawnWorker(s, &w)) {
      std::fprintf(stderr, "cannot start a worker\n");
      return 1;
    }
  std::printf("%s vs %s, %ld games at most, tc %s, %d at a time\n", s.engine[0].name.c_str(), s.engine[1].name.c_str(),
              s.games, s.tc.Text().c_str(), slots);
  std::fflush(stdout);

  Tally t;
  t.pairHalves.assign(static_cast<std::size_t>(s.games / 2), -1);
  long next = 0, played = 0;
  std::vector<Line> pairOpening(static_cast<std::size_t>(s.games / 2));
  std::string stopReason;
  const SprtBounds bounds = Bounds(s.alpha, s.beta);
  int exitStatus = 0;

  auto dispatch = [&](Worker& w) {
    if (next >= s.games || !stopReason.empty()) return;
    const long pair = next / 2;
    if (next % 2 == 0) {
      pairOpening[static_cast<std::size_t>(pair)] = openingOf(pair);
      CatchInterrupt();
    }
    const Line& line = pairOpening[static_cast<std::size_t>(pair)];
    std::string order = "game " + std::to_string(next) + " " + (next % 2 == 0 ? "1" : "0") + " " + std::to_string(line.size());
    for (const std::string& m : line) order += " " + m;
    WriteAll(w.orders, order + "\n");
    w.game = next++;
  };
  for (Worker& w : workers) dispatch(w);

  auto busy = [&] {
    for (const Worker& w : workers)
      if (w.game >= 0) return true;
    return false;
  };
  while (busy() && stopReason.empty()) {
    if (Interrupted) {
      stopReason = "interrupted";
      break;
    }
    std::vector<pollfd> fds;
    for (const Worker& w : workers) fds.push_back({w.results, POLLIN, 0});
    if (poll(fds.data(), fds.size(), 1000) <= 0) continue;
    for (std::size_t i = 0; i < workers.size(); ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
      Worker& w = workers[i];
      char buffer[65536];
      const ssize_t n = read(w.results, buffer, sizeof buffer);
      if (n <= 0) {
        if (w.game >= 0) {
          stopReason = "a worker ended unexpectedly";
          exitStatus = 1;
        }
        w.game = -1;
        continue;
      }
      w.input.append(buffer, static_cast<std::size_t>(n));
      for (;;) {
        if (w.input.rfind("error ", 0) == 0) {
          const std::size_t end = w.input.find('\n');
          if (end == std::string::npos) break;
          std::fprintf(stderr, "engine %s\n", w.input.substr(6, end - 6).c_str());
          stopReason = "an engine could not be started";
          exitStatus = 77;
          w.input.clear();
          w.game = -1;
          break;
        }
        // A record is three lines.
        const std::size_t e1 = w.input.find('\n');
        const std::size_t e2 = e1 == std::string::npos ? e1 : w.input.find('\n', e1 + 1);
        const std::size_t e3 = e2 == std::string::npos ? e2 : w.input.find('\n', e2 + 1);
        if (e3 == std::string::npos) break;
        const std::vector<std::string> head = Words(w.input.substr(0, e1));
        const std::string reason = w.input.substr(e1 + 1, e2 - e1 - 1);
        const std::string moveText = w.input.substr(e2 + 1, e3 - e2 - 1);
        w.input.erase(0, e3 + 1);
        w.game = -1;
        if (head.size() < 9) continue;
        const long index = std::atol(head[1].c_str());
        const std::string& result = head[2];
        const std::string& fault = head[3];
        const bool adjudicated = head[5] == "1";
        const int plies = std::atoi(head[6].c_str());
        const bool aWhite = index % 2 == 0;
        const int half = HalfPoints(result, aWhite);
        ++played;
        (half == 2 ? t.wins : half == 0 ? t.losses : t.draws) += 1;
        if (adjudicated) ++t.adjudicated;
        for (int k = 0; k < 2; ++k) t.leastLeft[k] = std::fmin(t.leastLeft[k], std::atof(head[7 + k].c_str()));
        if (head[4] != "-") {
          const int k = head[4] == "A" ? 0 : 1;
          const int f = fault == "illegal" ? 1 : fault == "time" ? 2 : fault == "protocol" ? 3 : 4;
          ++t.faults[k][f];
        }
        int& pairScore = t.pairHalves[static_cast<std::size_t>(index / 2)];
        bool pairDone = false;
        if (pairScore < 0) pairScore = half;
        else pairScore += half, ++t.pairs[pairScore], pairDone = true;

        const std::string& white = s.engine[aWhite ? 0 : 1].name;
        const std::string& black = s.engine[aWhite ? 1 : 0].name;
        if (pgn) {
          std::fprintf(pgn,
                       "[Event \"elo match\"]\n[Site \"?\"]\n[Date \"%s\"]\n[Round \"%ld\"]\n[White \"%s\"]\n"
                       "[Black \"%s\"]\n[Result \"%s\"]\n[TimeControl \"%s\"]\n[PlyCount \"%d\"]\n"
                       "[Termination \"%s\"]\n\n",
                       Today().c_str(), index + 1, white.c_str(), black.c_str(), result.c_str(), s.tc.Text().c_str(),
                       plies, Termination(fault, adjudicated).c_str());
          std::fputs(Wrapped(moveText + " {" + reason + "} " + result).c_str(), pgn);
          std::fputs("\n", pgn);
          std::fflush(pgn);
        }
        const Estimate penta = Pentanomial(t.pairs);
        const double llr = LogLikelihoodRatio(penta, s.elo0, s.elo1);
        if (!s.quiet) {
          std::printf("game %ld: %s - %s %s (%s), %d plies   +%ld =%ld -%ld", index + 1, white.c_str(), black.c_str(),
                      result.c_str(), reason.c_str(), plies, t.wins, t.draws, t.losses);
          if (penta.units > 0) std::printf("   elo %+.0f +/- %.0f  llr %.2f", penta.elo, penta.margin, llr);
          std::printf("\n");
          std::fflush(stdout);
        }
        if (s.sprt && pairDone && llr >= bounds.upper) stopReason = "H1 accepted";
        if (s.sprt && pairDone && llr <= bounds.lower) stopReason = "H0 accepted";
      }
      // A worker whose record is complete is idle: the next game.
      if (w.game < 0) dispatch(w);
    }
  }
  // Games still being played when the test decided (or on Ctrl-C) are
  // dropped: their worker and engines end with them.
  for (Worker& w : workers) {
    close(w.orders);
    if (!stopReason.empty() && w.game >= 0) kill(-w.pid, SIGKILL);
  }
  for (Worker& w : workers) {
    int status = 0;
    waitpid(w.pid, &status, 0);
    close(w.results);
  }
  if (pgn) std::fclose(pgn);
  if (!stopReason.empty()) std::printf("stopped: %s\n", stopReason.c_str());
  if (played > 0 || exitStatus == 0) PrintSummary(s, t, played);
  return exitStatus;
}
