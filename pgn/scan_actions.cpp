// The scanner's actions: playing move tokens, taking in tag values, keeping
// comment text.
#include "pgn/scan_actions.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "board/board.h"
#include "board/makemove.h"
#include "board/setup.h"
#include "notation/diagram.h"
#include "notation/epd.h"
#include "notation/san.h"
#include "pgn/game_record.h"
#include "pgn/scanner.h"

namespace scan_actions {

namespace {

struct KnownTag {
  const char* name;
  int id;
};
constexpr KnownTag KnownTags[] = {
    {"White", WhiteTag},   {"Black", BlackTag},   {"Result", ResultTag},     {"WhiteTitle", WhiteTitleTag},
    {"BlackTitle", BlackTitleTag}, {"FEN", FenTag}, {"Event", EventTag},    {"Site", SiteTag},
    {"Date", DateTag},     {"Round", RoundTag},   {"WhiteElo", WhiteEloTag}, {"BlackElo", BlackEloTag},
    {"SetUp", SetUpTag},
};

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNameAnyCase(const char* name, std::size_t length, const char* known) {
  if (std::strlen(known) != length) return false;
  for (std::size_t i = 0; i < length; ++i)
    if (LowerAscii(name[i]) != LowerAscii(known[i])) return false;
  return true;
}

int ResultCodeOf(const std::string& value) {
  if (value == "1-0") return WhiteWon;
  if (value == "0-1") return BlackWon;
  if (value == "1/2-1/2") return GameDrawn;
  return ResultUnknown;
}

// The titles that make a player's moves count for the book.
bool IsStrongTitle(const std::string& value) { return value == "GM" || value == "IM" || value == "FM"; }

void AppendTagLine(const char* name, const std::string& value) {
  ExtraTags += '[';
  ExtraTags += name;
  ExtraTags += " \"";
  ExtraTags += value;
  ExtraTags += "\"]\n";
}

std::optional<std::string>* StoredTag(int id) {
  switch (id) {
    case EventTag: return &GameTags.event;
    case SiteTag: return &GameTags.site;
    case DateTag: return &GameTags.date;
    case RoundTag: return &GameTags.round;
    case WhiteTag: return &GameTags.white;
    case BlackTag: return &GameTags.black;
    case ResultTag: return &GameTags.result;
    case WhiteEloTag: return &GameTags.whiteElo;
    case BlackEloTag: return &GameTags.blackElo;
    default: return nullptr;
  }
}

// A FEN tag sets up its position; the moves that follow are played from it,
// numbered from its move number. A position that cannot be played stops the
// game before anything of it is played. The writer puts the tag back from
// the game's start, so it is not kept with the other tags.
int FenAction(const std::string& value) {
  if (value.size() > LongestFen) {
    std::printf("Error: FEN too long: %s\n", value.c_str());
    Game.refusedPosition = true;
    return 1;
  }
  if (const char* problem = SetUpEpdLine(value.c_str())) {
    std::printf("Error: FEN tag refused (%s): %s\n", problem, value.c_str());
    Game.refusedPosition = true;
    return 1;
  }
  ResetHistory();
  return 0;
}

// The SAN of a move about to be played, with the annotation marks (! and ?)
// the file gave it when they fit.
void StoreSan(HistoryEntry& made, const char* san, const char* token, std::size_t length) {
  std::size_t marks = length;
  while (marks > 0 && (token[marks - 1] == '!' || token[marks - 1] == '?')) --marks;
  std::string text = san;
  if (text.size() + (length - marks) < sizeof made.san) text.append(token + marks, length - marks);
  std::memcpy(made.san, text.c_str(), text.size() + 1);
}

}  // namespace

int TagIdOf(const char* name, std::size_t length) {
  for (const KnownTag& tag : KnownTags)
    if (SameNameAnyCase(name, length, tag.name)) return tag.id;
  return OtherTag;
}

int MoveAction(const char* token, std::size_t length) {
  if (length > LongestMoveToken) {
    std::printf("Error: move too long: %.*s\n", static_cast<int>(length > 0x7fffffff ? 0x7fffffff : length), token);
    return 1;
  }
  char text[LongestMoveToken + 1];
  std::memcpy(text, token, length);
  text[length] = '\0';
  // Annotation marks after the move (e4!, Nf3?!) are no part of it. A book
  // build only plays the moves, so only the moves the text can name are
  // tested for legality.
  char bare[LongestMoveToken + 1];
  std::memcpy(bare, text, length + 1);
  for (std::size_t end = length; end > 1 && (bare[end - 1] == '!' || bare[end - 1] == '?'); --end) bare[end - 1] = '\0';
  MoveEntry* entry = ScanMode == ScanBook ? ParseMoveTextToPlay(bare) : ParseMoveText(bare);
  if (!entry) {
    std::printf("Illegal move: %s\n", text);
    return 1;
  }
  // The history has room for a long game and the search line behind it; a
  // file's game that would fill it stops here, its moves so far kept.
  if (GameHistoryFull()) {
    std::printf("Error: game too long, move %s not played\n", text);
    return 1;
  }
  const int mover = Board.sideToMove;
  Move move = entry->move;
  // A loaded game is saved again: its moves are kept in standard SAN
  // (O-O rather than 0-0, Nf3 rather than Ng1f3), which every reader takes.
  std::string san;
  if (ScanMode == ScanLoad) san = MoveToSan(move, 1);
  PlayMove(mover, &move);
  HistoryEntry& made = GameHistory[HistoryTop];
  if (ScanMode == ScanLoad) StoreSan(made, san.c_str(), text, length);
  else std::memcpy(made.san, text, length + 1);
  made.thinkSeconds = 0;
  if (ScanMode == ScanBook && Game.strong[mover] && BookScan.countPosition &&
      !BookScan.countPosition(Game.resultCode, mover)) {
    std::printf("Book full - Failed to add move %s\n", text);
    DrawBoard();
    return 1;
  }
  return 0;
}

namespace {

// A value as it is kept for writing back: one that ends in a lone backslash
// (its line ended there) gets a second, since written before the closing
// quote the lone one would escape it, and the game would not read back.
std::string Writable(std::string value) {
  std::size_t i = 0;
  while (i < value.size()) i += value[i] == '\\' ? 2 : 1;
  if (i > value.size()) value += '\\';
  return value;
}

}  // namespace

int TagValueAction(const char* text, std::size_t length) {
  const bool loading = ScanMode == ScanLoad;
  const std::string value = loading ? Writable(std::string(text, length)) : std::string(text, length);
  const int id = Game.tagId;
  switch (id) {
    case NoTag: return 0;
    case SetUpTag: return 0;  // written back whenever a FEN tag is
    case FenTag: return FenAction(value);
    case WhiteTitleTag:
    case BlackTitleTag:
      if (loading) AppendTagLine(id == WhiteTitleTag ? "WhiteTitle" : "BlackTitle", value);
      else if (IsStrongTitle(value)) Game.strong[id == WhiteTitleTag ? White : Black] = true;
      return 0;
    case OtherTag:
      if (loading) AppendTagLine(Game.tagName, value);
      return 0;
    default: break;
  }
  if (id == ResultTag) Game.resultCode = ResultCodeOf(value);
  if (loading) {
    *StoredTag(id) = value;
  } else if (id == WhiteTag || id == BlackTag) {
    // A value may hold a NUL byte from a damaged file; the name ends there.
    if (BookScan.isStrongPlayer && BookScan.isStrongPlayer(value.c_str())) Game.strong[id == WhiteTag ? White : Black] = true;
  }
  return 0;
}

void SeparateComment() {
  if (ScanMode != ScanLoad) return;
  char* comment = HistoryTop >= 0 ? GameHistory[HistoryTop].comment : OpeningComment;
  if (!comment || !*comment) return;
  const char last = comment[std::strlen(comment) - 1];
  if (last != ' ' && last != '\n') AppendComment(" ", 1);
}

void AppendComment(const char* text, std::size_t length) {
  if (ScanMode != ScanLoad || length == 0) return;
  char*& comment = HistoryTop >= 0 ? GameHistory[HistoryTop].comment : OpeningComment;
  AppendText(comment, text, length);
}

}  // namespace scan_actions
