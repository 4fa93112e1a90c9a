// One run of the command interpreter over arbitrary bytes: every line is
// handed to the dispatcher as the reader hands it over, the engine replies
// with a shallow search when a reply is due, and after every line the
// position must be one a game can be played from, with every redundant view
// of it (piece sets, PieceOn, occupancy views, material, keys) agreeing.
// Shared by the libFuzzer target and the unit test that mutates command
// streams with a fixed seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "board/bits.h"
#include "board/board.h"
#include "board/engine_state.h"
#include "board/keys.h"
#include "board/setup.h"
#include "board/tables.h"
#include "frontend/dispatch.h"
#include "frontend/input.h"
#include "notation/epd_files.h"
#include "search/iterate.h"
#include "search/time_control.h"

namespace fuzz {

// Lines read from one input, at most.
inline constexpr int LinesPerInput = 64;

// Words whose effect lies outside the interpreter or takes long: reading the
// keyboard (list), whole test runs, leaving the program, sizing the tables
// to what the input asks, and the book build.
inline bool SkippedCommand(const std::string& line) {
  static const char* const Skipped[] = {"list", "test", "solve", "solveepd", "quit", "hashsize", "memory", "analyze"};
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return false;
  const std::string word = line.substr(start, line.find_first_of(" \t", start) - start);
  for (const char* s : Skipped)
    if (word == s) return true;
  // Files are written in the working directory only.
  static const char* const FileWords[] = {"pgnsave", "pgnload", "epdsave", "save", "epdload", "load", "book", "name"};
  for (const char* s : FileWords)
    if (word == s && (line.find('/') != std::string::npos || line.find("add") != std::string::npos)) return true;
  return false;
}

// Whether every view of the position agrees and the position is playable;
// the name of what is wrong, or null.
inline const char* PositionInconsistency() {
  if (PositionProblem()) return PositionProblem();
  SquareSet colours[2] = {0, 0};
  for (int c = 0; c < 2; ++c)
    for (int t = Pawn; t <= King; ++t) colours[c] |= Board.pieceSets[c][t];
  if (colours[White] != Board.colourSets[White] || colours[Black] != Board.colourSets[Black]) return "colour sets";
  if ((colours[White] | colours[Black]) != Board.occupied || (colours[White] & colours[Black])) return "occupancy";
  SquareSet files = 0, diagonals = 0, antiDiagonals = 0;
  int material[2] = {0, 0};
  for (int s = 0; s < 64; ++s) {
    int type = Empty;
    for (int c = 0; c < 2; ++c)
      for (int t = Pawn; t <= King; ++t)
        if (Board.pieceSets[c][t] & SquareBit[s]) {
          if (type != Empty) return "two pieces on a square";
          type = t;
          if (t != King) material[c] += PieceValue[t];
        }
    if (PieceOn[s] != type) return "PieceOn";
    if (type != Empty) {
      files |= FileViewBit[s];
      diagonals |= DiagViewBit[s];
      antiDiagonals |= AntiViewBit[s];
    }
  }
  if (files != Board.occFiles || diagonals != Board.occDiagonals || antiDiagonals != Board.occAntiDiagonals)
    return "rotated views";
  if (material[White] != Board.materialTotal[White] || material[Black] != Board.materialTotal[Black])
    return "material";
  for (int c = 0; c < 2; ++c)
    if (Board.kingSquare[c] != FirstSquare(Board.pieceSets[c][King])) return "king square";
  const Key64 key = PositionKey, pawnKey = PawnKey;
  ComputeKeys();
  if (key != PositionKey || pawnKey != PawnKey) return "keys";
  if (HistoryTop < -1 || HistoryTop >= MaxGamePlies) return "history";
  return nullptr;
}

// Empties the working directory (a directory of the run's own), so that
// files written by one input do not grow across inputs.
inline void RemoveFilesHere() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(".", ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

// Starts every input from the same state: a new game, the prompt's modes,
// no log and no EPD file open.
inline void StartInput() {
  if (LogIsSeparate()) {
    std::fclose(LogStream);
    LogStream = stdout;
  }
  ReadEpdPosition("", EpdClose);
  ModeFlags.store(0);
  NewGame();
  ResetHistory();
  ModeFlags.store(HashOn | NullMoveOn);
  TimeIncrement = 0;
  MoveBudget = 0.05f;
}

// Returns the first inconsistency met, or null.
inline const char* RunCommandLines(const std::uint8_t* data, std::size_t size) {
  StartInput();
  std::size_t at = 0;
  for (int n = 0; n < LinesPerInput && at < size; ++n) {
    std::size_t end = at;
    while (end < size && data[end] != '\n') ++end;
    std::string line(reinterpret_cast<const char*>(data) + at, end - at);
    at = end + 1;
    if (line.find('\0') != std::string::npos || line.size() >= InputLineSize || SkippedCommand(line)) continue;
    std::memcpy(InputLine, line.c_str(), line.size() + 1);
    DispatchLine();
    if (IsSet(ThinkPending) && !IsSet(ForceMode | GameOver) && !PositionRefused) {
      DepthLimit = 1;
      ClearMode(ClockControl);
      Iterate();
    }
    ClearMode(ThinkPending | QuitPending);
    if (const char* wrong = PositionInconsistency()) return wrong;
  }
  return nullptr;
}

}  // namespace fuzz
