// The GUI's lines while the engine searches. The search runs on the main
// thread and looks here whenever it looks at the clock; the lines the
// protocol allows during a search are answered at once. A command that
// needs the engine at rest (position, go, setoption, ...) waits, with every
// line behind it, until the search has ended and its bestmove is out; a
// search that would only end at stop takes it as stop.
#include <string>

#include "board/engine_state.h"
#include "frontend/uci.h"
#include "frontend/uci_reader.h"

namespace {

enum class LineAction { Answered, Stop, PonderHit, Quit, EndsSearch };

// Answers a line that can be answered during a search; the others are left
// waiting.
LineAction HandleLineDuringSearch(const std::string& line) {
  const UciWords words = SplitUciWords(line);
  if (words.empty()) return LineAction::Answered;
  const std::string& command = words[0];
  if (command == "isready") {
    UciLine("readyok");
    return LineAction::Answered;
  }
  if (command == "stop") return LineAction::Stop;
  if (command == "ponderhit") return LineAction::PonderHit;
  if (command == "quit") return LineAction::Quit;
  if (command == "debug") {
    UciSettings.debug = words.size() > 1 && words[1] == "on";
    return LineAction::Answered;
  }
  if (command == "register") return LineAction::Answered;
  if (command == "uci" || command == "setoption" || command == "ucinewgame" || command == "position" ||
      command == "go")
    return LineAction::EndsSearch;
  UciLine("info string Unknown command: %s", line.c_str());
  return LineAction::Answered;
}

// A line that waits for the end of a search that ends by itself.
bool HeldBack = false;

// Takes the waiting line and acts on it. Returns whether the search (or
// the wait for stop) ends, or the poll is to look no further.
bool TakeLine(bool searching) {
  const LineAction action = HandleLineDuringSearch(PeekUciLine());
  if (action == LineAction::EndsSearch) {  // stays waiting for the main loop
    if (searching && EndsByItself) {
      HeldBack = true;
      return true;
    }
    SetMode(TimeUp);
    StopSeen = true;
    return true;
  }
  NextUciLine();
  switch (action) {
    case LineAction::Stop:
      SetMode(TimeUp);
      StopSeen = true;
      return true;
    case LineAction::Quit:
      SetMode(TimeUp | QuitPending);
      StopSeen = true;
      return true;
    case LineAction::PonderHit:
      StopSeen = !searching;  // a search that already ended answers now
      if (searching) ApplyPonderHit();
      return !searching;
    default:
      return false;
  }
}

}  // namespace

void PollUciInputDuringSearch() {
  ReportProgressIfDue();
  while (!HeldBack && UciLineWaiting() && !IsSet(TimeUp))
    if (TakeLine(true)) return;
}

void ResetSearchInput() { HeldBack = false; }

void WaitForStop() {
  while (!TakeLine(false)) {
  }
}
