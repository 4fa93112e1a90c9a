// The openings of a match: the first plies of the games of a PGN file, each
// line once, in an order shuffled by a seed; or random legal plies when no
// file is given. Every opening is played twice, once with each engine as
// White, so that neither profits from a lucky line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "notation/san.h"
#include "tests/match/match_moves.h"

namespace elo {

using Line = std::vector<std::string>;  // moves in coordinates, from the starting position

// The text of a SAN move without its check mark and annotation, with castling
// written with letters and a promotion with its '=', so that the spellings
// found in PGN files meet the one the SAN writer gives.
inline std::string PlainSan(std::string text) {
  while (!text.empty() && (text.back() == '+' || text.back() == '#' || text.back() == '!' || text.back() == '?'))
    text.pop_back();
  for (char& c : text)
    if (c == '0') c = 'O';
  const std::size_t n = text.size();
  if (n >= 3 && std::isupper(static_cast<unsigned char>(text[n - 1])) && text[n - 2] != '=' &&
      std::isdigit(static_cast<unsigned char>(text[n - 2])) && text[0] >= 'a' && text[0] <= 'h')
    text.insert(n - 1, "=");
  return text;
}

// The legal move that the SAN `text` names in the current position, 0 when
// none does. Silent, unlike the reader of typed moves: a file full of games
// may hold a few that do not parse, and they are only skipped.
inline Move FindSanMove(const std::string& text) {
  const std::string wanted = PlainSan(text);
  GenerateLegalMoves();
  for (MoveEntry* e = PlyList[1]; e < PlyList[2]; ++e)
    if (PlainSan(MoveToSan(e->move, 1)) == wanted) return e->move;
  return 0;
}

// The first `plies` plies of every game of the PGN file that has as many and
// starts from the usual position, each distinct line once, in file order.
// Comments, variations, annotations and move numbers are passed over.
inline std::vector<Line> ReadPgnOpenings(const std::string& fileName, int plies) {
  std::vector<Line> lines;
  std::FILE* file = std::fopen(fileName.c_str(), "r");
  if (!file) return lines;
  std::set<Line> seen;
  Line line;
  bool skip = false;  // this game starts from a set-up position or holds a move that does not parse
  int depth = 0;      // of nested variations
  auto endGame = [&] {
    if (!skip && static_cast<int>(line.size()) == plies && seen.insert(line).second) lines.push_back(line);
    line.clear();
    skip = false;
    NewGame();
    ResetHistory();
  };
  NewGame();
  ResetHistory();
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, file)) {
    std::string text = buffer;
    if (!text.empty() && text[0] == '[') {
      if (text.rfind("[FEN ", 0) == 0 || text.rfind("[SetUp \"1\"", 0) == 0) skip = true;
      continue;
    }
    if (!text.empty() && text[0] == '%') continue;
    std::size_t i = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (c == '{') {  // a comment, perhaps over several lines
        std::size_t close = text.find('}', i);
        while (close == std::string::npos && std::fgets(buffer, sizeof buffer, file)) {
          text = buffer;
          i = 0;
          close = text.find('}');
        }
        if (close == std::string::npos) break;
        i = close + 1;
        continue;
      }
      if (c == ';') break;
      if (c == '(') { ++depth, ++i; continue; }
      if (c == ')') { --depth, ++i; continue; }
      if (std::isspace(static_cast<unsigned char>(c))) { ++i; continue; }
      std::size_t end = i;
      while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '(' &&
             text[end] != ')' && text[end] != '{' && text[end] != ';')
        ++end;
      std::string word = text.substr(i, end - i);
      i = end;
      if (depth > 0 || word[0] == '$') continue;
      if (word == "1-0" || word == "0-1" || word == "1/2-1/2" || word == "*") {
        endGame();
        continue;
      }
      // A move number, perhaps with the move glued to it ("12.e4").
      const std::size_t dots = word.find_last_of('.');
      if (dots != std::string::npos) word = word.substr(dots + 1);
      if (word.empty() || std::isdigit(static_cast<unsigned char>(word[0]))) continue;
      if (skip || static_cast<int>(line.size()) >= plies) continue;
      Move m = FindSanMove(word);
      if (!m) {
        skip = true;
        continue;
      }
      line.push_back(MoveToCoord(m));
      PlayMove(Board.sideToMove, &m);
    }
  }
  std::fclose(file);
  if (!line.empty()) endGame();
  return lines;
}

// The lines in an order drawn from the seed (Fisher-Yates with the driver's
// own generator, so that a seed means the same order on every machine).
inline void Shuffle(std::vector<Line>& lines, std::uint64_t seed) {
  std::uint64_t state = seed * 0x9e3779b97f4a7c15ull + 0x2545f4914f6cdd1dull;
  for (std::size_t i = lines.size(); i > 1; --i) std::swap(lines[i - 1], lines[NextRandom(state) % i]);
}

}  // namespace elo
