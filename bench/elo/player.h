// One engine of a match as a tournament manager sees it: the protocol it
// speaks (xboard or UCI), what it said it can do, its options, and its last
// thinking (the score and depth it reported before its move, which the
// adjudication reads). The engine runs as a child process for as long as it
// behaves; one that crashes, hangs or goes astray is started afresh for the
// next game.
#pragma once

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/match/engine_process.h"

namespace elo {

inline bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// What went wrong in a game, each counted on its own: an illegal move, a
// flag that fell, a line the protocol does not allow (or no answer at all),
// an engine that died.
enum class Fault { None, Illegal, Time, Protocol, Crash };

inline const char* FaultName(Fault f) {
  switch (f) {
    case Fault::Illegal: return "illegal";
    case Fault::Time: return "time";
    case Fault::Protocol: return "protocol";
    case Fault::Crash: return "crash";
    default: return "none";
  }
}

struct Player : Engine {
  bool uci = false;
  std::vector<std::string> options;    // UCI NAME=VALUE, sent as setoption
  std::vector<std::string> initLines;  // sent as they are after the hand-shake
  // What an xboard engine announced with its features.
  bool ping = false, usermove = false, san = false, smp = false;
  int pings = 0;
  // Its thinking before the last move: a score in centipawns from its own
  // side, mates as plus or minus 100000.
  bool scored = false;
  int score = 0, depth = 0;
  bool dead = false;  // the process is gone (already waited for)

  // Whether the process has ended; reaps it, so that it is never killed or
  // waited for again under a number that may have been given to another.
  bool Ended() {
    if (dead || pid <= 0) return true;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) dead = true;
    return dead;
  }

  // Ends the engine: quit and a kill if need be, or only the pipes of one
  // that has already gone.
  void End() {
    if (pid <= 0) return;
    if (Ended()) {
      close(toEngine);
      close(fromEngine);
      pending.clear();
      pid = -1;
    } else {
      Stop(2);
    }
    dead = false;
  }

  // The fault of an engine whose answer did not come by `deadline`: its
  // output ended before then (it died, or is dying: give it a moment to be
  // reaped), or it hangs.
  Fault Silent(Clock::time_point deadline) {
    if (Clock::now() >= deadline && !Ended()) return Fault::Time;
    for (int i = 0; i < 100 && !Ended(); ++i) usleep(10000);
    return Fault::Crash;
  }
};

// Reads lines until one satisfies `done`; false at the deadline or when the
// engine's output ends.
template <typename Done>
bool ReadUntil(Player& e, Clock::time_point deadline, Done done) {
  std::string line;
  while (e.ReadLine(&line, deadline))
    if (done(line)) return true;
  return false;
}

// The xboard hand-shake: protover 2 and the features up to done=1 (an
// engine of the first protocol says none; two seconds of silence mean that),
// each one accepted.
inline std::string XboardHandshake(Player& e) {
  e.Send("xboard");
  e.Send("protover 2");
  auto deadline = Clock::now() + std::chrono::seconds(2);
  std::string line;
  while (e.ReadLine(&line, deadline)) {
    if (!StartsWith(line, "feature ")) continue;
    // Features are NAME=VALUE, a value perhaps quoted with blanks in it.
    std::size_t i = 8;
    bool finished = false;
    while (i < line.size()) {
      while (i < line.size() && line[i] == ' ') ++i;
      const std::size_t eq = line.find('=', i);
      if (eq == std::string::npos) break;
      const std::string name = line.substr(i, eq - i);
      std::string value;
      i = eq + 1;
      if (i < line.size() && line[i] == '"') {
        const std::size_t close = line.find('"', i + 1);
        value = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
        i = close == std::string::npos ? line.size() : close + 1;
      } else {
        const std::size_t blank = line.find(' ', i);
        value = line.substr(i, blank == std::string::npos ? std::string::npos : blank - i);
        i = blank == std::string::npos ? line.size() : blank;
      }
      if (name == "done") {
        // done=0 asks for time to start up: up to a minute.
        if (value == "0") deadline = Clock::now() + std::chrono::seconds(60);
        else finished = true;
        continue;
      }
      if (name == "ping") e.ping = value == "1";
      else if (name == "usermove") e.usermove = value == "1";
      else if (name == "san") e.san = value == "1";
      else if (name == "smp") e.smp = value == "1";
      else if (name == "myname" && !value.empty()) e.name = value;
      e.Send("accepted " + name);
    }
    if (finished) break;
  }
  for (const std::string& l : e.initLines) e.Send(l);
  if (e.Ended()) return "the engine ended during the hand-shake";
  return "";
}

// The UCI hand-shake: uci ... uciok, the options, isready ... readyok.
inline std::string UciHandshake(Player& e) {
  e.Send("uci");
  auto deadline = Clock::now() + std::chrono::seconds(10);
  bool threads = false;  // it has the option, so it may search with several
  if (!ReadUntil(e, deadline, [&](const std::string& l) {
        if (StartsWith(l, "id name ")) e.name = l.substr(8);
        if (StartsWith(l, "option name Threads ")) threads = true;
        return l == "uciok";
      }))
    return "no uciok";
  // One thread each unless told otherwise, so that games in parallel do not
  // take each other's cores.
  for (const std::string& option : e.options)
    if (StartsWith(option, "Threads=")) threads = false;
  if (threads) e.Send("setoption name Threads value 1");
  for (const std::string& option : e.options) {
    const std::size_t eq = option.find('=');
    if (eq == std::string::npos) return "an option is NAME=VALUE, not " + option;
    e.Send("setoption name " + option.substr(0, eq) + " value " + option.substr(eq + 1));
  }
  for (const std::string& l : e.initLines) e.Send(l);
  e.Send("isready");
  std::string problem;
  if (!ReadUntil(e, Clock::now() + std::chrono::seconds(30), [&](const std::string& l) {
        if (StartsWith(l, "info string") && l.find("nknown option") != std::string::npos) problem = l;
        return l == "readyok";
      }))
    return "no readyok";
  return problem;
}

// Starts the engine and greets it; an error text, or "".
inline std::string StartPlayer(Player& e) {
  e.scored = false;
  e.pings = 0;
  e.ping = e.usermove = e.san = e.smp = false;
  if (!e.Start()) return "cannot start " + e.command;
  return e.uci ? UciHandshake(e) : XboardHandshake(e);
}

// An xboard engine waits for the front end to catch up: ping N ... pong N.
// Without ping, nothing to wait for.
inline bool XboardSync(Player& e, Clock::time_point deadline) {
  if (!e.ping) return true;
  const std::string pong = "pong " + std::to_string(++e.pings);
  e.Send("ping " + std::to_string(e.pings));
  return ReadUntil(e, deadline,
                   [&](const std::string& l) { return l == pong; });
}

// The score and depth of a thinking line, if it is one. xboard engines post
// "DEPTH SCORE TIME NODES PV" (the depth perhaps followed by a mark); UCI
// engines say "info ... depth D ... score cp S|mate M ...".
inline void ReadThinking(Player& e, const std::string& line) {
  if (e.uci) {
    if (!StartsWith(line, "info ")) return;
    std::vector<std::string> w = Words(line);
    for (std::size_t i = 1; i + 1 < w.size(); ++i) {
      if (w[i] == "string") return;
      if (w[i] == "depth") e.depth = std::atoi(w[i + 1].c_str());
      if (w[i] == "score" && i + 2 < w.size()) {
        const int value = std::atoi(w[i + 2].c_str());
        if (w[i + 1] == "cp") e.score = value, e.scored = true;
        else if (w[i + 1] == "mate") e.score = value > 0 ? 100000 : -100000, e.scored = true;
      }
    }
    return;
  }
  const char* text = line.c_str();
  while (*text == ' ') ++text;
  if (*text < '0' || *text > '9') return;
  char* end = nullptr;
  const long depth = std::strtol(text, &end, 10);
  if (*end != ' ' && *end != '\t') ++end;  // the mark after the depth
  if (*end != ' ' && *end != '\t') return;
  char* after = nullptr;
  const long score = std::strtol(end, &after, 10);
  if (after == end || (*after != ' ' && *after != '\t')) return;
  e.depth = static_cast<int>(depth);
  e.score = static_cast<int>(score);
  e.scored = true;
}

}  // namespace elo
