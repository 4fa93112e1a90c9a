// One run of the Universal Chess Interface over arbitrary bytes: every line
// of the input is fed to the protocol as a GUI would send it, a quit at the
// end. Shared by the libFuzzer target and the unit test that mutates
// protocol scripts with a fixed seed.
#pragma once

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/board.h"
#include "board/engine_state.h"
#include "board/makemove.h"
#include "board/setup.h"
#include "frontend/uci.h"
#include "frontend/uci_reader.h"

namespace fuzz {

// Enough lines for every kind of sequence; more only make a run slower.
inline constexpr int UciLinesPerInput = 64;

inline std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Leaves out what would make one run slow or reach outside the process (a
// table of gigabytes, dozens of threads, a file of the machine), and bounds
// every search: the limits added at the end of a go override the input's.
inline bool BoundLine(std::string* line) {
  const std::string lower = Lower(*line);
  const std::size_t start = lower.find_first_not_of(" \t");
  if (start == std::string::npos) return true;
  if (lower.compare(start, 9, "setoption") == 0 &&
      (lower.find("threads") != std::string::npos || lower.find("book") != std::string::npos ||
       (lower.find("hash") != std::string::npos && lower.find("clear") == std::string::npos)))
    return false;
  if (lower.compare(start, 2, "go") == 0) *line += " depth 3 nodes 20000";
  return true;
}

// Returns false when the engine broke what the protocol relies on: its
// position must stay a playable one and the history within its bounds.
inline bool RunUciInput(const std::uint8_t* data, std::size_t size) {
  ClearMode(QuitPending | TimeUp);
  UciSettings = UciSettingValues{};
  PositionRefused = false;
  std::string line;
  int lines = 0;
  for (std::size_t i = 0; i <= size && lines < UciLinesPerInput; ++i) {
    if (i < size && data[i] != '\n') {
      line += static_cast<char>(data[i]);
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (BoundLine(&line)) QueueUciLine(line), ++lines;
    line.clear();
  }
  QueueUciLine("quit");
  while (RunUciLine(NextUciLine())) {
  }
  while (UciLineWaiting()) NextUciLine();  // what an early quit left
  return PositionIsValid() && HistoryTop < MaxGamePlies;
}

}  // namespace fuzz
