// Writing a game in PGN.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "board/attacks.h"
#include "board/board.h"
#include "board/engine_state.h"
#include "board/movegen.h"
#include "board/setup.h"
#include "notation/epd.h"
#include "notation/file_write.h"
#include "pgn/game_record.h"
#include "pgn/pgn_files.h"
#include "search/alphabeta.h"
#include "search/iterate.h"

namespace {

// Move-text lines are broken once they pass this many characters, at the
// last space that leaves at most one character less on the line.
constexpr std::size_t LineWidth = 80;

constexpr const char* InitialFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

void AddFormatted(std::string& out, const char* format, const char* value) {
  const int length = std::snprintf(nullptr, 0, format, value);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, value);
  text.pop_back();
  out += text;
}

void AddStoredOrEmpty(std::string& out, const char* format, const std::optional<std::string>& stored) {
  AddFormatted(out, format, stored ? stored->c_str() : "");
}

void AddPlayer(std::string& out, int colour, const std::optional<std::string>& stored) {
  const char* tag = colour == White ? "White" : "Black";
  std::string value;
  if (stored) value = *stored;
  else if (ComputerColour == colour) value = std::string(ProgramTitle) + " " + ProgramVersion;
  else value = PlayerName;
  out += std::string("[") + tag + " \"" + value + "\"]\n";
}

void AddRating(std::string& out, int colour, const std::optional<std::string>& stored) {
  const char* tag = colour == White ? "WhiteELO" : "BlackELO";
  const std::string value = stored ? *stored : std::to_string(ComputerColour == colour ? EngineRating : OpponentRating);
  out += std::string("[") + tag + " \"" + value + "\"]\n";
}

bool IsResultToken(const std::string& word) {
  return word == "1-0" || word == "0-1" || word == "1/2-1/2" || word == "*";
}

// Whether the side to move has a legal move. The list of ply 1 (the hint
// and the root list) is left alone: the moves go into a list of their own
// behind it.
bool SideToMoveCanMove() {
  MoveEntry* const saved[2] = {PlyList[2], PlyList[3]};
  PlyList[2] = PlyList[3] = PlyList[1] + MovesPerPly;
  GenerateMoves(2);
  RemoveIllegalMoves(2);
  const bool canMove = PlyList[3] > PlyList[2];
  PlyList[2] = saved[0];
  PlyList[3] = saved[1];
  return canMove;
}

// The game's result: what the board shows (a mate, a stalemate, a draw the
// engine announced), else what the result command or the caller said, else
// the loaded game's own result, else "*" for a game still going on.
std::string GameResult(const char* resultText) {
  const std::string said(resultText, std::strcspn(resultText, " {"));
  if (!SideToMoveCanMove()) {
    const int mover = Board.sideToMove;
    if (!IsAttacked(Board.kingSquare[mover], mover ^ 1)) return "1/2-1/2";
    return mover == White ? "0-1" : "1-0";
  }
  if (IsResultToken(said)) return said;
  if (IsResultToken(RecordedResult)) return RecordedResult;
  if (IsSet(GameOver) && (HistoryTop - LastIrreversible > 100 || RepetitionCount() >= 2)) return "1/2-1/2";
  if (GameTags.result && IsResultToken(*GameTags.result)) return *GameTags.result;
  return "*";
}

// The FEN of the position the game started from, with its counters.
std::string StartFen() {
  PositionSnapshot now;
  now.Save();
  GameStart.Restore();
  std::string fen = PositionFen();
  now.Restore();
  return fen;
}

void AddTagSection(std::string& out, const std::string& result, const std::string& startFen) {
  AddStoredOrEmpty(out, "[Event \"%s\"]\n", GameTags.event);
  AddStoredOrEmpty(out, "[Site \"%s\"]\n", GameTags.site);
  if (GameTags.date) {
    AddFormatted(out, "[Date \"%s\"]\n", GameTags.date->c_str());
  } else {
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    char date[64];
    std::snprintf(date, sizeof date, "[Date \"%4d.%02d.%02d\"]\n", today.tm_year + 1900, today.tm_mon + 1,
                  today.tm_mday);
    out += date;
  }
  AddStoredOrEmpty(out, "[Round \"%s\"]\n", GameTags.round);
  AddPlayer(out, White, GameTags.white);
  AddPlayer(out, Black, GameTags.black);
  AddRating(out, White, GameTags.whiteElo);
  AddRating(out, Black, GameTags.blackElo);
  out += "[Result \"" + result + "\"]\n";
  // A game from a set-up position names it, so that it can be replayed.
  if (startFen.compare(0, std::strlen(InitialFen), InitialFen) != 0 || startFen.size() != std::strlen(InitialFen) ||
      GameStartMoveNumber != 1) {
    out += "[SetUp \"1\"]\n";
    out += "[FEN \"" + startFen + " " + std::to_string(GameStartHalfmoves) + " " +
           std::to_string(GameStartMoveNumber) + "\"]\n";
  }
  out += ExtraTags;
  out += "\n";
}

// The end of a glyph ("$14") or of a result mark ("*") at `p`, or null when
// no such token stands there.
const char* EndOfMarkToken(const char* p) {
  const char* end = p + 1;
  if (*p == '$') {
    while (*end >= '0' && *end <= '9') ++end;
    if (end == p + 1) return nullptr;
  } else if (*p != '*') {
    return nullptr;
  }
  return *end == '\0' || std::strchr(" \t\r\n(){", *end) ? end : nullptr;
}

// Whether the variation opening at `open` holds nothing but blanks,
// comments, glyphs, result marks and variations like itself; *end is then
// set behind its closing parenthesis. An unclosed one is left as it is.
bool VariationWithoutMoves(const char* open, const char** end) {
  int depth = 0;
  for (const char* p = open; *p; ++p) {
    if (*p == '{') {
      p = std::strchr(p, '}');
      if (!p) return false;
    } else if (*p == '(') {
      ++depth;
    } else if (*p == ')') {
      if (--depth == 0) {
        *end = p + 1;
        return true;
      }
    } else if (const char* mark = EndOfMarkToken(p)) {
      p = mark - 1;
    } else if (*p != ' ' && *p != '\n' && *p != '\t' && *p != '\r') {
      return false;
    }
  }
  return false;
}

// Copies what opens a variation, up to its first move, to `out`: blanks and
// comments as they are, and a glyph or a result mark (a "continuation", "(*
// 3. e4") as a comment, since no move precedes it in the variation and
// readers refuse it there. Returns where the copy stopped.
const char* OpeningOfVariation(const char* p, std::string& out) {
  for (;;) {
    if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') {
      out += *p++;
    } else if (*p == '{' && std::strchr(p, '}')) {
      const char* close = std::strchr(p, '}');
      out.append(p, static_cast<std::size_t>(close - p + 1));
      p = close + 1;
    } else if (const char* end = EndOfMarkToken(p)) {
      out += "{";
      out.append(p, static_cast<std::size_t>(end - p));
      out += "}";
      p = end;
    } else {
      return p;
    }
  }
}

// The kept text as every reader takes it: a rest-of-line comment (; to the
// line's end) is written in braces, since some readers know no ; comments
// (one that holds a closing brace stays as it was), and an annotation glyph
// that opens a variation, where no move precedes it for it to annotate, is
// written as a comment at the variation's start ("({$142} 38... b5"), and
// a variation without a move is written as the comments it holds.
std::string WithBraceComments(const char* text) {
  std::string out;
  bool inBraces = false;
  const char* skip = nullptr;
  for (const char* p = text; *p; ++p) {
    if (inBraces) {
      inBraces = *p != '}';
    } else if (*p == '{') {
      inBraces = true;
    } else if (*p == '(' && VariationWithoutMoves(p, &skip)) {
      // Readers refuse a variation that holds no move; its comments stay,
      // and so do its glyphs and marks, as comments.
      for (const char* q = p; q < skip; ++q) {
        const char* mark = EndOfMarkToken(q);
        if (*q != '{' && !mark) continue;
        const char* close = mark ? mark - 1 : std::strchr(q, '}');
        if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
        if (mark) out += '{';
        out.append(q, static_cast<std::size_t>(close - q + 1));
        if (mark) out += '}';
        q = close;
      }
      p = skip - 1;
      continue;
    } else if (*p == '(') {
      out += '(';
      p = OpeningOfVariation(p + 1, out) - 1;
      continue;
    } else if (*p == ';') {
      // Its parentheses and braces are words, whichever way it is written.
      const std::size_t length = std::strcspn(p, "\r\n");
      const std::string rest(p + 1, length - 1);
      if (rest.find('}') == std::string::npos) out += "{" + rest + "}";
      else out.append(p, length);
      p += length - 1;
      continue;
    }
    out += *p;
  }
  return out;
}

// The kept text with what the file left open closed: a game that ended
// inside a comment or a variation ("1. e4 (1. d4" and the end of the file)
// would otherwise be written so that no reader finds its result.
std::string Closed(const char* text) {
  std::string out(text);
  int depth = 0;
  char open = 0;  // '{' or ';' while inside such a comment
  for (const char* p = text; *p; ++p) {
    if (open == '{') {
      if (*p == '}') open = 0;
    } else if (open == ';') {
      if (*p == '\n' || *p == '\r') open = 0;
    } else if (*p == '{' || *p == ';') {
      open = *p;
    } else if (*p == '(') {
      ++depth;
    } else if (*p == ')' && depth > 0) {
      --depth;
    }
  }
  if (open == '{') out += '}';
  if (open == ';') out += '\n';
  out.append(static_cast<std::size_t>(depth), ')');
  return out;
}

// A kept comment as it is written, without the blanks that end it; empty
// when nothing is left to write (a variation without moves or comments).
std::string CommentToWrite(const char* comment) {
  std::string text = WithBraceComments(Closed(comment).c_str());
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

// The moves, numbered from the start position's move number; Black's move
// carries "N..." where it opens the game or follows a comment. Every token
// is followed by a blank, so that nothing saved runs into the next token.
void AddMoveText(std::string& out, const std::string& result, const char* resultComment) {
  const int firstSide = GameStart.words.board.sideToMove;
  std::string line;
  auto wrap = [&line, &out] {
    if (line.size() <= LineWidth) return;
    const std::size_t space = line.rfind(' ', LineWidth - 1);
    if (space == std::string::npos || space == 0) {
      out += line + "\n";
      line.clear();
    } else {
      out += line.substr(0, space) + "\n";
      line.erase(0, space + 1);
    }
  };
  bool numberDue = true;
  for (int i = 0; i <= HistoryTop; ++i) {
    const HistoryEntry& e = GameHistory[i];
    const int side = firstSide ^ (i & 1);
    const int number = GameStartMoveNumber + (i + firstSide) / 2;
    if (side == White) line += std::to_string(number) + ". ";
    else if (numberDue) line += std::to_string(number) + "... ";
    numberDue = false;
    line.append(e.san, strnlen(e.san, sizeof e.san));
    line += ' ';
    wrap();
    const std::string comment = e.comment ? CommentToWrite(e.comment) : std::string();
    if (!comment.empty()) {
      out += line + "\n" + comment + "\n";
      line.clear();
      numberDue = true;
    }
  }
  if (*resultComment) {
    line += resultComment;
    line += ' ';
  }
  line += result;
  wrap();
  out += line;
}

}  // namespace

void SavePgn(const char* fileName, const char* resultText) {
  const std::string result = GameResult(resultText);
  // A comment that came with the result ("1-0 {White mates}") goes before
  // the termination marker, which ends the game.
  const char* resultComment = resultText + std::strcspn(resultText, " {");
  while (*resultComment == ' ') ++resultComment;
  std::string out;
  AddTagSection(out, result, StartFen());
  if (OpeningComment) {
    const std::string comment = CommentToWrite(OpeningComment);
    out += "\n" + comment + "\n";
    if (!comment.empty()) out += "\n";
  }
  AddMoveText(out, result, resultComment);
  out += "\n\n";
  AppendToFile(fileName, out);
}
