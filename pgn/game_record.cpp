#include "pgn/game_record.h"

#include <cstring>

#include "board/board.h"

namespace {

// The string a comment pointer belongs to. The scanner always appends to the
// comment it created last, so the search from the back ends at once.
std::string* OwnerOf(const char* text) {
  for (auto it = CommentTexts.rbegin(); it != CommentTexts.rend(); ++it)
    if ((*it)->data() == text) return it->get();
  return nullptr;
}

}  // namespace

void AppendText(char*& text, const char* piece, std::size_t length) {
  std::string* owner = text ? OwnerOf(text) : nullptr;
  if (!owner) {
    // A pointer not made here (none should exist) is copied rather than
    // trusted to stay alive.
    CommentTexts.push_back(std::make_unique<std::string>(text ? text : ""));
    owner = CommentTexts.back().get();
  }
  owner->append(piece, length);
  text = owner->data();
}

void AppendText(char*& text, const char* piece) { AppendText(text, piece, std::strlen(piece)); }

void ClearGameRecord() {
  GameTags = GameTagValues{};
  ExtraTags.clear();
  RecordedResult.clear();
  OpeningComment = nullptr;
  for (HistoryEntry& e : GameHistory) e.comment = nullptr;
  CommentTexts.clear();
}
