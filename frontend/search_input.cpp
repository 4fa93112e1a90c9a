#include "frontend/search_input.h"

#include "frontend/dispatch.h"
#include "frontend/input.h"

namespace {

bool IsAnyOf(const char* word, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (SameWord(word, name)) return true;
  return false;
}

}  // namespace

LineDuringSearch LineWaitingDuringSearch() {
  const char* word = InputLine;
  while (*word == ' ' || *word == '\t') ++word;
  if (SameWord(word, "?")) return LineDuringSearch::MoveNow;
  // The end of the input reads as quit: the search is finished and its move
  // played first, as it always was.
  if (SameWord(word, "quit") && InputEnded.load(std::memory_order_relaxed)) return LineDuringSearch::Wait;
  if (IsAnyOf(word, {"quit", "force", "new", "result", "setboard", "edit", "white", "black", "undo", "remove",
                     "analyze", "playother"}))
    return LineDuringSearch::Abandon;
  if (IsAnyOf(word, {"time", "otim", "easy", "hard", ".", "accepted", "rejected", "computer", "random", "draw",
                     "ics"})) {
    DispatchLine();
    ReleaseLine();
  }
  return LineDuringSearch::Wait;
}
