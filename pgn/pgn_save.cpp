// Writing a game in PGN.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "board/board.h"
#include "board/engine_state.h"
#include "pgn/game_record.h"
#include "pgn/pgn_files.h"
#include "search/iterate.h"

namespace {

// Move-text lines are broken once they pass this many characters, at the
// last space that leaves at most one character less on the line.
constexpr std::size_t LineWidth = 80;

void WriteStoredOrEmpty(std::FILE* file, const char* format, const std::optional<std::string>& stored) {
  std::fprintf(file, format, stored ? stored->c_str() : "");
}

void WritePlayer(std::FILE* file, int colour, const std::optional<std::string>& stored) {
  const char* tag = colour == White ? "White" : "Black";
  if (stored) std::fprintf(file, "[%s \"%s\"]\n", tag, stored->c_str());
  else if (ComputerColour == colour) std::fprintf(file, "[%s \"%s %s\"]\n", tag, ProgramTitle, ProgramVersion);
  else std::fprintf(file, "[%s \"%s\"]\n", tag, PlayerName);
}

void WriteRating(std::FILE* file, int colour, const std::optional<std::string>& stored) {
  const char* tag = colour == White ? "WhiteELO" : "BlackELO";
  if (stored) std::fprintf(file, "[%s \"%s\"]\n", tag, stored->c_str());
  else std::fprintf(file, "[%s \"%d\"]\n", tag, ComputerColour == colour ? EngineRating : OpponentRating);
}

void WriteTagSection(std::FILE* file, const char* resultText) {
  WriteStoredOrEmpty(file, "[Event \"%s\"]\n", GameTags.event);
  WriteStoredOrEmpty(file, "[Site \"%s\"]\n", GameTags.site);
  if (GameTags.date) {
    std::fprintf(file, "[Date \"%s\"]\n", GameTags.date->c_str());
  } else {
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    std::fprintf(file, "[Date \"%4d.%02d.%02d\"]\n", today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
  }
  WriteStoredOrEmpty(file, "[Round \"%s\"]\n", GameTags.round);
  WritePlayer(file, White, GameTags.white);
  WritePlayer(file, Black, GameTags.black);
  WriteRating(file, White, GameTags.whiteElo);
  WriteRating(file, Black, GameTags.blackElo);
  if (GameTags.result) {
    std::fprintf(file, "[Result \"%s\"]\n", GameTags.result->c_str());
  } else {
    // The result's first word: "1-0 {White mates}" gives 1-0.
    const int length = static_cast<int>(std::strcspn(resultText, " {"));
    std::fprintf(file, "[Result \"%.*s\"]\n", length, resultText);
  }
  std::fputs(ExtraTags.c_str(), file);
  std::fputs("\n", file);
}

bool EndsInNewline(const char* text) {
  const std::size_t length = std::strlen(text);
  return length > 0 && text[length - 1] == '\n';
}

void WriteComment(std::FILE* file, const char* comment) {
  std::fputs(comment, file);
  if (!EndsInNewline(comment)) std::fputs("\n", file);
}

void WriteMoveText(std::FILE* file) {
  std::string line;
  for (int i = 0; i <= HistoryTop; ++i) {
    const HistoryEntry& e = GameHistory[i];
    // Numbered from White's first move.
    if (i % 2 == 0) line += std::to_string(i / 2 + 1) + ". ";
    line.append(e.san, strnlen(e.san, sizeof e.san));
    line += ' ';
    if (line.size() > LineWidth) {
      const std::size_t space = line.rfind(' ', LineWidth - 1);
      if (space == std::string::npos) {
        std::fprintf(file, "%s\n", line.c_str());
        line.clear();
      } else {
        std::fprintf(file, "%.*s\n", static_cast<int>(space), line.c_str());
        line.erase(0, space + 1);
      }
    }
    if (e.comment) {
      // The move after a comment carries no number of its own, even
      // Black's reply to a White move.
      std::fprintf(file, "%s\n", line.c_str());
      WriteComment(file, e.comment);
      line.clear();
    }
  }
  std::fputs(line.c_str(), file);
}

}  // namespace

void SavePgn(const char* fileName, const char* resultText) {
  std::FILE* file = std::fopen(fileName, "a");
  if (!file) {
    std::printf("Cannot write to file %s\n", fileName);
    return;
  }
  WriteTagSection(file, resultText);
  if (OpeningComment) {
    std::fprintf(file, "\n%s\n", OpeningComment);
    if (*OpeningComment && !EndsInNewline(OpeningComment)) std::fputs("\n", file);
  }
  WriteMoveText(file);
  std::fputs(resultText, file);
  std::fputs("\n\n", file);
  std::fclose(file);
}
