// One game of a match, refereed the way a tournament manager does it: each
// engine is told the moves and its clock, every move it sends is judged by
// the program's own move generator, and the game ends by the rules (mate,
// stalemate, repetition, fifty moves, a position where no one can mate), by
// a fault of an engine (which loses it), or by adjudication when both
// engines' own scores agree it is decided.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/elo/openings.h"
#include "bench/elo/player.h"
#include "eval/endings.h"
#include "notation/san.h"
#include "tests/match/match_moves.h"

namespace elo {

// Moves in seconds, repeating, with an increment per move; moves 0 means
// the whole game.
struct TimeControl {
  int moves = 40;
  double seconds = 10;
  double increment = 0;
  double margin = 0;  // seconds an engine may overstep before it loses on time

  // As the PGN TimeControl tag writes it: 40/10, 10+0.1, 10.
  std::string Text() const {
    char text[64];
    if (moves > 0) std::snprintf(text, sizeof text, "%d/%g", moves, seconds);
    else if (increment > 0) std::snprintf(text, sizeof text, "%g+%g", seconds, increment);
    else std::snprintf(text, sizeof text, "%g", seconds);
    return text;
  }
};

// Adjudication by the engines' own scores. A win: for `winMoves` moves of
// each side in a row, both engines' scores say the same side is ahead by
// `winCp` or more. A draw: from move `drawMove` on, for `drawMoves` moves of
// each side, both scores within `drawCp` of zero. An engine that reports no
// score keeps its games from being adjudicated.
struct Adjudication {
  bool enabled = true;
  int winMoves = 4, winCp = 1000;
  int drawMove = 80, drawMoves = 4, drawCp = 10;
  int maxPlies = 600;  // a draw past this many plies, whatever the scores
};

struct GameResult {
  std::string result = "*";  // 1-0, 0-1, 1/2-1/2
  std::string reason;        // how it ended, for the PGN and the log
  Fault fault = Fault::None;
  int faulty = -1;           // the colour of the engine at fault
  bool adjudicated = false;
  int plies = 0;
  double leastLeft[2] = {1e9, 1e9};  // the least time left on each side's clock after a move
  std::string moveText;      // SAN moves with move numbers and comments, for the PGN
};

// A position in which neither side can ever mate, whatever is played: bare
// kings, a single minor piece, or only bishops all on squares of one colour.
inline bool NoMatePossible() {
  SquareSet heavy = 0, knights = 0, bishops = 0;
  for (int c = 0; c < 2; ++c) {
    heavy |= Board.pieceSets[c][Pawn] | Board.pieceSets[c][Rook] | Board.pieceSets[c][Queen];
    knights |= Board.pieceSets[c][Knight];
    bishops |= Board.pieceSets[c][Bishop];
  }
  if (heavy) return false;
  const int minors = CountSquares(knights) + CountSquares(bishops);
  if (minors <= 1) return true;
  if (knights) return false;
  int light = 0;
  for (SquareSet b = bishops; b;) light += IsLightSquare(PopFirstSquare(b));
  return light == 0 || light == CountSquares(bishops);
}

namespace detail {

inline std::string Hundredths(double seconds) {
  return std::to_string(std::lround(std::fmax(seconds, 0.0) * 100));
}
inline std::string Milliseconds(double seconds) {
  return std::to_string(std::lround(std::fmax(seconds, 0.0) * 1000));
}

// The level command for a time control: "level MPS BASE INC", BASE in
// minutes and seconds.
inline std::string Level(const TimeControl& tc) {
  const long total = std::lround(tc.seconds < 1 ? 1 : tc.seconds);
  char text[80];
  std::snprintf(text, sizeof text, "level %d %ld:%02ld %g", tc.moves, total / 60, total % 60, tc.increment);
  return text;
}

// The comment after an engine's move, as a reader of the game wants it:
// the score from the mover's side in pawns, the depth, the time used.
inline std::string MoveComment(const Player& e, double used) {
  char text[64];
  if (e.scored && std::abs(e.score) >= 100000) std::snprintf(text, sizeof text, "{%sM/%d %.2fs}", e.score > 0 ? "+" : "-", e.depth, used);
  else if (e.scored) std::snprintf(text, sizeof text, "{%+.2f/%d %.2fs}", e.score / 100.0, e.depth, used);
  else std::snprintf(text, sizeof text, "{%.2fs}", used);
  return text;
}

// The move an engine sent, in coordinates or (from an old engine) SAN.
inline Move ReadEngineMove(const std::string& text) {
  if (Move m = FindLegalMove(text)) return m;
  return FindSanMove(text);
}

}  // namespace detail

// Plays a game between players[White] and players[Black] from `opening`.
inline GameResult PlayGame(Player* players[2], const TimeControl& tc, const Adjudication& adj, const Line& opening) {
  using namespace detail;
  GameResult g;
  NewGame();
  ResetHistory();
  double left[2] = {tc.seconds, tc.seconds};
  int made[2] = {0, 0};  // moves made by each side, for the controls
  bool forced[2] = {true, true};
  std::size_t told[2] = {0, 0};  // moves each engine has been given
  std::vector<std::string> coords, sans;
  // The score of each move from White's side, and whether it was known.
  std::vector<int> whiteScores;
  std::vector<bool> known;
  auto fail = [&](int colour, Fault fault, const std::string& why) {
    g.fault = fault;
    g.faulty = colour;
    g.result = colour == White ? "0-1" : "1-0";
    g.reason = why;
    return g;
  };

  for (int c = 0; c < 2; ++c) {
    Player& e = *players[c];
    e.scored = false;
    if (e.uci) {
      e.Send("ucinewgame");
      e.Send("isready");
      const auto deadline = Clock::now() + std::chrono::seconds(10);
      if (!ReadUntil(e, deadline, [](const std::string& l) { return l == "readyok"; }))
        return fail(c, e.Silent(deadline) == Fault::Crash ? Fault::Crash : Fault::Protocol, e.name + ": no readyok after ucinewgame");
    } else {
      // Always in force mode first: each engine is told to go at its first
      // turn, from the start or after the opening, whatever the colour.
      e.Send("new");
      e.Send("force");
      e.Send("easy");
      e.Send("post");
      if (e.smp) e.Send("cores 1");
      e.Send(Level(tc));
      const auto deadline = Clock::now() + std::chrono::seconds(10);
      if (!XboardSync(e, deadline))
        return fail(c, e.Silent(deadline) == Fault::Crash ? Fault::Crash : Fault::Protocol, e.name + ": no pong after new");
    }
  }
  std::string moveText;
  auto addSan = [&](Move m, const std::string& comment) {
    const int ply = static_cast<int>(sans.size());
    const int side = Board.sideToMove;
    GenerateLegalMoves();
    const std::string san = MoveToSan(m, 1);
    if (side == White) moveText += std::to_string(ply / 2 + 1) + ". ";
    else if (ply == 0 || (moveText.size() >= 2 && moveText.compare(moveText.size() - 2, 2, "} ") == 0))
      moveText += std::to_string(ply / 2 + 1) + "... ";
    moveText += san + " ";
    if (!comment.empty()) moveText += comment + " ";
    sans.push_back(san);
  };
  for (const std::string& text : opening) {
    Move m = FindLegalMove(text);
    if (!m) break;
    addSan(m, "");
    coords.push_back(text);
    PlayMove(Board.sideToMove, &m);
  }
  if (!opening.empty()) moveText += "{end of opening} ";

  auto finish = [&](const std::string& result, const std::string& reason, bool adjudicated) {
    g.result = result;
    g.reason = reason;
    g.adjudicated = adjudicated;
    return g;
  };
  for (;;) {
    g.plies = static_cast<int>(coords.size());
    g.moveText = moveText;
    const int side = Board.sideToMove;
    if (LegalMoveCount() == 0) {
      if (SideToMoveInCheck()) return finish(side == White ? "0-1" : "1-0", side == White ? "Black mates" : "White mates", false);
      return finish("1/2-1/2", "stalemate", false);
    }
    if (HistoryTop - LastIrreversible >= 100) return finish("1/2-1/2", "fifty moves", false);
    if (Repetitions() >= 2) return finish("1/2-1/2", "threefold repetition", false);
    if (NoMatePossible()) return finish("1/2-1/2", "insufficient material", false);
    if (g.plies >= adj.maxPlies) return finish("1/2-1/2", "adjudicated at the ply limit", true);
    if (adj.enabled) {
      const std::size_t n = whiteScores.size();
      auto all = [&](std::size_t count, auto test) {
        if (n < count) return false;
        for (std::size_t i = n - count; i < n; ++i)
          if (!known[i] || !test(whiteScores[i])) return false;
        return true;
      };
      const std::size_t winPlies = 2 * static_cast<std::size_t>(adj.winMoves);
      if (all(winPlies, [&](int s) { return s >= adj.winCp; })) return finish("1-0", "adjudicated: both engines see White winning", true);
      if (all(winPlies, [&](int s) { return s <= -adj.winCp; })) return finish("0-1", "adjudicated: both engines see Black winning", true);
      if (g.plies / 2 + 1 >= adj.drawMove &&
          all(2 * static_cast<std::size_t>(adj.drawMoves), [&](int s) { return std::abs(s) <= adj.drawCp; }))
        return finish("1/2-1/2", "adjudicated: both engines see a draw", true);
    }

    Player& e = *players[side];
    e.scored = false;
    const int toGo = tc.moves > 0 ? tc.moves - made[side] % tc.moves : 0;
    std::string answer;
    const auto sent = Clock::now();
    const auto deadline = sent + std::chrono::milliseconds(std::lround((left[side] + tc.margin + 1) * 1000));
    std::string line;
    if (e.uci) {
      std::string position = "position startpos";
      if (!coords.empty()) {
        position += " moves";
        for (const std::string& c : coords) position += " " + c;
      }
      e.Send(position);
      std::string go = "go wtime " + Milliseconds(left[White]) + " btime " + Milliseconds(left[Black]);
      if (tc.increment > 0) go += " winc " + Milliseconds(tc.increment) + " binc " + Milliseconds(tc.increment);
      if (toGo > 0) go += " movestogo " + std::to_string(toGo);
      e.Send(go);
      for (;;) {
        if (!e.ReadLine(&line, deadline)) {
          const Fault f = e.Silent(deadline);
          return fail(side, f, e.name + (f == Fault::Crash ? " crashed" : " sent no move in time"));
        }
        if (StartsWith(line, "info")) { ReadThinking(e, line); continue; }
        if (StartsWith(line, "bestmove")) {
          std::vector<std::string> w = Words(line);
          if (w.size() < 2) return fail(side, Fault::Protocol, e.name + ": bestmove without a move");
          answer = w[1];
          break;
        }
        if (StartsWith(line, "id ") || StartsWith(line, "option ") || line.empty()) continue;
        return fail(side, Fault::Protocol, e.name + ": not a UCI line: " + line);
      }
    } else {
      auto tell = [&] {
        for (; told[side] < coords.size(); ++told[side]) {
          std::string text = coords[told[side]];
          if (e.san) text = sans[told[side]];
          e.Send(e.usermove ? "usermove " + text : text);
        }
      };
      if (forced[side]) tell();
      e.Send("time " + Hundredths(left[side]));
      e.Send("otim " + Hundredths(left[side ^ 1]));
      if (forced[side]) e.Send("go"), forced[side] = false;
      else tell();
      for (;;) {
        if (!e.ReadLine(&line, deadline)) {
          const Fault f = e.Silent(deadline);
          return fail(side, f, e.name + (f == Fault::Crash ? " crashed" : " sent no move in time"));
        }
        if (StartsWith(line, "move ")) {
          answer = Words(line.substr(5)).empty() ? "" : Words(line.substr(5))[0];
          break;
        }
        if (line == "resign" || StartsWith(line, "resign ") ||
            (line.find("resign") != std::string::npos && line.find('{') != std::string::npos)) {
          return finish(side == White ? "0-1" : "1-0", e.name + " resigns", false);
        }
        if (StartsWith(line, "Illegal move")) return fail(side, Fault::Protocol, e.name + " refused a move: " + line);
        ReadThinking(e, line);
      }
    }
    const double used = std::chrono::duration<double>(Clock::now() - sent).count();
    if (used > left[side] + tc.margin) {
      char why[160];
      std::snprintf(why, sizeof why, "%s lost on time (%.3f s used of %.3f s)", e.name.c_str(), used, left[side]);
      return fail(side, Fault::Time, why);
    }
    left[side] -= used;
    g.leastLeft[side] = std::fmin(g.leastLeft[side], left[side]);
    left[side] += tc.increment;
    if (tc.moves > 0 && ++made[side] % tc.moves == 0) left[side] += tc.seconds;
    Move m = ReadEngineMove(answer);
    if (!m) return fail(side, Fault::Illegal, e.name + " played an illegal move " + answer);
    whiteScores.push_back(side == White ? e.score : -e.score);
    known.push_back(e.scored);
    addSan(m, MoveComment(e, used));
    coords.push_back(MoveToCoord(m));
    PlayMove(Board.sideToMove, &m);
    if (!e.uci) ++told[side];  // it knows its own move
  }
}

}  // namespace elo
