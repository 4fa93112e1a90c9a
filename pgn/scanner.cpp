// The PGN tokenizer: one function per state, each deciding which of its
// state's tokens matches the longest text at the read position.
#include "pgn/scanner.h"

#include <cstdio>
#include <cstring>

#include "board/job_interrupt.h"
#include "pgn/scan_actions.h"
#include "pgn/scan_input.h"

using namespace scan_actions;
using scan_input::Consume;
using scan_input::Peek;
using scan_input::Text;

namespace {

// Character classes, in ASCII only: bytes above 127 belong to none of them.
bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
bool IsSpaceOrTab(int c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(int c) { return c == '\n' || c == '\r'; }
bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsTagNameChar(int c) { return IsLetter(c) || IsDigit(c) || c == '_'; }
// What may follow the first character of a move: Nf3+, e8=Q#, O-O-O, e4!?
bool IsMoveChar(int c) { return IsLetter(c) || IsDigit(c) || std::strchr("!#+,-=?", c) != nullptr; }

// Peeked text starting with `word` (which holds no NUL).
bool LooksAt(std::size_t offset, const char* word) {
  for (std::size_t i = 0; word[i]; ++i)
    if (Peek(offset + i) != static_cast<unsigned char>(word[i])) return false;
  return true;
}

// How long the run of bytes that `accept` takes is, from `offset` on.
template <class Accept>
std::size_t RunLength(std::size_t offset, Accept accept) {
  std::size_t n = offset;
  for (int c; (c = Peek(n)) >= 0 && accept(c);) ++n;
  return n - offset;
}

// Consumes a token made of `length` bytes already peeked and the run that
// `accept` takes after them, handing the text to the comment when `keep`.
// The text is passed on in pieces of at most a block, so a token as long as
// the file (an unclosed comment) never needs more than the first buffer.
template <class Accept>
void TakeRun(std::size_t length, Accept accept, bool keep) {
  for (int c; (c = Peek(length)) >= 0 && accept(c);) {
    if (++length < scan_input::BlockSize) continue;
    if (keep) AppendComment(Text(), length);
    Consume(length);
    length = 0;
  }
  if (keep) AppendComment(Text(), length);
  Consume(length);
}

void SkipRun(std::size_t length, bool (*accept)(int)) { TakeRun(length, accept, false); }

void KeepOne(const char* text) {
  AppendComment(text, std::strlen(text));
  Consume(1);
}

// What a state's step did: go on scanning, or end the call with a result.
constexpr int GoOn = -1;

int EndOfInput() { return Game.gameBegun || Game.moveTextSeen ? 1 : 2; }

int IllegalCharacter(int c) {
  std::printf("Illegal character %c in input stream.\n", c);
  Consume(1);
  return 1;
}

// A move token: the letter or zero it starts with and the move characters.
std::size_t MoveTokenLength() { return 1 + RunLength(1, IsMoveChar); }

// "*", "1-0", "0-1" or "1/2-1/2" and the white space after it ends the game.
int GameResult(std::size_t length) {
  Consume(length);
  SkipRun(0, IsBlank);
  return 0;
}

int StepInMoves() {
  const int c = Peek(0);
  if (c < 0) return EndOfInput();
  if (IsBlank(c)) {
    SkipRun(1, IsBlank);
    return GoOn;
  }
  switch (c) {
    case '%':  // an escape line, ignored
      SkipRun(1, [](int x) { return !IsLineEnd(x); });
      return GoOn;
    case '[':
      // A tag after move text belongs to the next game: it is read again by
      // the next call.
      if (Game.moveTextSeen) return 0;
      Game.gameBegun = true;
      Game.tagId = NoTag;
      SkipRun(1, IsSpaceOrTab);
      ScanState = InTagName;
      return GoOn;
    case ';':  // a comment to the end of the line
      SeparateComment();
      TakeRun(1, [](int x) { return !IsLineEnd(x); }, true);
      AppendComment("\n", 1);
      Game.moveTextSeen = true;
      return GoOn;
    case '{':
      SeparateComment();
      KeepOne("{");
      Game.moveTextSeen = true;
      ScanState = InComment;
      return GoOn;
    case '$':  // a numeric annotation glyph, kept with the comments
      SeparateComment();
      TakeRun(1, [](int x) { return !IsBlank(x) && x != '(' && x != ')' && x != '{' && x != ';'; }, true);
      Game.moveTextSeen = true;
      return GoOn;
    case '*':
      return GameResult(1);
    case '(':
      SeparateComment();
      KeepOne("(");
      Game.variationDepth = 1;
      ScanState = InVariation;
      return GoOn;
    default: break;
  }
  if (c == '1' && LooksAt(0, "1-0")) return GameResult(3);
  if (c == '1' && LooksAt(0, "1/2-1/2")) return GameResult(7);
  if (c >= '1' && c <= '9') {  // a move number: 1. 23. 12
    SkipRun(1, IsDigit);
    if (Peek(0) == '.') Consume(1);
    Game.moveTextSeen = true;
    return GoOn;
  }
  if (c == '.' && Peek(1) == '.') {  // the dots of 1... before Black's move
    SkipRun(2, [](int x) { return x == '.'; });
    Game.moveTextSeen = true;
    return GoOn;
  }
  if (IsLetter(c) || c == '0') {
    const std::size_t length = MoveTokenLength();
    // 0-1 alone is a result; a longer token such as 0-10 is a move.
    if (length == 3 && LooksAt(0, "0-1")) return GameResult(3);
    Game.moveTextSeen = true;
    const int refused = MoveAction(Text(), length);
    Consume(length);
    return refused ? 1 : GoOn;
  }
  return IllegalCharacter(c);
}

int StepInTagName() {
  const int c = Peek(0);
  if (c < 0) return EndOfInput();
  if (IsTagNameChar(c)) {
    const std::size_t length = 1 + RunLength(1, IsTagNameChar);
    Game.tagId = TagIdOf(Text(), length);
    if (Game.tagId == OtherTag) {
      if (length > LongestTagName) {
        std::printf("Error, tagname too long: %.*s", static_cast<int>(length > 0x7fffffff ? 0x7fffffff : length),
                    Text());
        Consume(length);
        return 1;
      }
      std::memcpy(Game.tagName, Text(), length);
      Game.tagName[length] = '\0';
    }
    Consume(length);
    ScanState = InTagSeparator;
    return GoOn;
  }
  if (IsSpaceOrTab(c) || c == ']') {  // a tag without a value
    const std::size_t spaces = RunLength(0, IsSpaceOrTab);
    if (Peek(spaces) == ']') {
      Consume(spaces + 1);
      ScanState = InMoves;
      return GoOn;
    }
  }
  if (IsLineEnd(c)) {  // the tag is abandoned
    Consume(1);
    ScanState = InMoves;
    return GoOn;
  }
  std::printf("Bad character as tag name: %c\n", c);
  Consume(1);
  return 1;
}

int StepInTagSeparator() {
  const int c = Peek(0);
  if (c < 0) return EndOfInput();
  if (IsSpaceOrTab(c)) {
    SkipRun(1, IsSpaceOrTab);
    if (Peek(0) == '"') Consume(1);
    ScanState = InTagValue;
    return GoOn;
  }
  if (c == '\n') {
    std::putchar('\n');
    Consume(1);
    return GoOn;
  }
  std::printf("Bad character as tag separator: %c\n", c);
  Consume(1);
  return 1;
}

// The value: anything up to a quote or the line's end, a backslash taking
// the character after it along (so \" stays inside), and a backslash at the
// very end of the line kept as it is.
std::size_t TagValueLength() {
  std::size_t n = 0;
  for (;;) {
    const int c = Peek(n);
    if (c < 0 || c == '"' || IsLineEnd(c)) return n;
    if (c == '\\') {
      const int next = Peek(n + 1);
      if (next < 0 || IsLineEnd(next)) return n + 1;
      n += 2;
    } else {
      ++n;
    }
  }
}

int StepInTagValue() {
  const int c = Peek(0);
  if (c < 0) return EndOfInput();
  if (c == '"') {
    // An empty value, or the closing quote of one: the rest of the line is
    // skipped, and a second tag on the line with it.
    SkipRun(1, [](int x) { return !IsLineEnd(x); });
    ScanState = InMoves;
    return GoOn;
  }
  if (IsLineEnd(c)) {
    Consume(1);
    ScanState = InMoves;
    return GoOn;
  }
  const std::size_t length = TagValueLength();
  const int failed = TagValueAction(Text(), length);
  Consume(length);
  if (failed) return 1;
  ScanState = InTagRest;
  return GoOn;
}

// After the value: the rest of its line is skipped. A value that ran to the
// end of its line leaves the line break first, which is echoed, and then the
// whole next line is what gets skipped.
int StepInTagRest() {
  const int c = Peek(0);
  if (c < 0) return EndOfInput();
  if (IsLineEnd(c)) {
    std::putchar(c);
    Consume(1);
    return GoOn;
  }
  SkipRun(1, [](int x) { return !IsLineEnd(x); });
  ScanState = InMoves;
  return GoOn;
}

int StepInComment() {
  const int c = Peek(0);
  if (c < 0) return EndOfInput();
  if (c == '}') {
    KeepOne("}");
    ScanState = InMoves;
    return GoOn;
  }
  if (IsLineEnd(c)) {  // \n, \r, \n\r or \r\n: one line break
    const int next = Peek(1);
    const bool pair = IsLineEnd(next) && next != c;
    AppendComment("\n", 1);
    Consume(pair ? 2 : 1);
    return GoOn;
  }
  // Line feeds inside the text stay with it; a carriage return ends it.
  TakeRun(1, [](int x) { return x != '}' && x != '\r'; }, true);
  return GoOn;
}

// An unclosed variation ends where the next game's tags begin.
bool AtNextGamesTags() { return scan_input::Input.atLineStart && LooksAt(0, "[White"); }

// Inside braces within a variation: parentheses are the comment's words.
int StepInVariationComment(int c) {
  if (c == '}') {
    KeepOne("}");
    Game.inVariationComment = false;
    return GoOn;
  }
  if (c == '[') {
    if (AtNextGamesTags()) {
      Game.inVariationComment = false;
      ScanState = InMoves;
      return 0;
    }
    KeepOne("[");
    return GoOn;
  }
  TakeRun(1, [](int x) { return x != '}' && x != '['; }, true);
  return GoOn;
}

int StepInVariation() {
  const int c = Peek(0);
  if (c < 0) return EndOfInput();
  if (Game.inVariationComment) return StepInVariationComment(c);
  switch (c) {
    case '(':
      ++Game.variationDepth;
      KeepOne("(");
      return GoOn;
    case ')':
      --Game.variationDepth;
      KeepOne(")");
      if (Game.variationDepth < 1) ScanState = InMoves;
      return GoOn;
    case '{':  // a comment's parentheses are its words, not variations
      KeepOne("{");
      Game.inVariationComment = true;
      return GoOn;
    case ';':
      TakeRun(1, [](int x) { return !IsLineEnd(x); }, true);
      return GoOn;
    case '[':
      if (AtNextGamesTags()) {
        ScanState = InMoves;
        return 0;
      }
      KeepOne("[");
      return GoOn;
    default:
      TakeRun(1, [](int x) { return x != '(' && x != ')' && x != '[' && x != '{' && x != ';'; }, true);
      return GoOn;
  }
}

int Step() {
  switch (ScanState) {
    case InTagName: return StepInTagName();
    case InTagSeparator: return StepInTagSeparator();
    case InTagValue: return StepInTagValue();
    case InTagRest: return StepInTagRest();
    case InComment: return StepInComment();
    case InVariation: return StepInVariation();
    default: return StepInMoves();
  }
}

}  // namespace

bool ScanReadFailed() { return scan_input::Input.readFailed; }

bool ScanRefusedPosition() { return Game.refusedPosition; }

void ScanSetInput(std::FILE* stream) {
  scan_input::Restart(stream);
  ScanState = InMoves;
}

int ScanGame() {
  Game = GameScan{};
  // A game loaded for a person stops where the interrupt key was pressed; a
  // game compiled into the book is never cut, its builder stops between games.
  const JobInterrupt interrupt;
  for (;;) {
    if (const int result = Step(); result != GoOn) return result;
    if (ScanMode == ScanLoad && interrupt.Requested()) return ScanStopped;
  }
}
