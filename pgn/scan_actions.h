// What the scanner does with the tokens it finds: the state of the game being
// scanned and the actions on moves, tag values and comment text. Private to
// the scanner (pgn/scanner.cpp and pgn/scan_actions.cpp).
#pragma once

#include <cstddef>

namespace scan_actions {

// Tags with an action of their own; every other name is OtherTag.
enum TagId : int {
  NoTag,
  WhiteTag,
  BlackTag,
  ResultTag,
  WhiteTitleTag,
  BlackTitleTag,
  FenTag,
  EventTag,
  SiteTag,
  DateTag,
  RoundTag,
  WhiteEloTag,
  BlackEloTag,
  SetUpTag,
  OtherTag,
};

inline constexpr std::size_t LongestTagName = 78;
inline constexpr std::size_t LongestMoveToken = 7;  // "exd8=Q+" and the like
inline constexpr std::size_t LongestFen = 82;

// Everything the scan of one game learns as it goes; afresh with every call.
struct GameScan {
  bool gameBegun = false;     // a tag has begun
  bool moveTextSeen = false;  // a move, move number, comment or NAG was read
  int tagId = NoTag;
  int resultCode = 4;  // ResultUnknown until a Result tag says otherwise
  bool strong[2] = {false, false};  // per colour: its moves go into the book
  int variationDepth = 0;
  bool inVariationComment = false;  // inside braces within a variation
  bool refusedPosition = false;  // a FEN tag was refused
  char tagName[LongestTagName + 1] = "";
};
inline GameScan Game;

// The known tag `name` (of `length` characters, compared without regard to
// case), or OtherTag.
int TagIdOf(const char* name, std::size_t length);

// Parses and plays a move token; 0 on success, 1 after printing why the
// move was refused.
int MoveAction(const char* token, std::size_t length);

// Acts on the value of the tag named by Game.tagId and Game.tagName; 0, or
// 1 after printing an error.
int TagValueAction(const char* value, std::size_t length);

// Appends text to the comment of the last move played, or to the opening
// comment before the first move. Only a game being loaded keeps comments.
void AppendComment(const char* text, std::size_t length);

// Before a new comment, annotation or variation is kept: a blank after the
// text kept before, so that saved tokens stay apart and read back alike.
void SeparateComment();

}  // namespace scan_actions
