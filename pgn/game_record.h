// The record of the current game beyond its moves: the players, their
// ratings, and the PGN header of a game loaded from a file, so that saving
// the game writes the loaded tags back.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

inline constexpr int PlayerNameSize = 50;  // 49 characters and the terminator
inline char PlayerName[PlayerNameSize];    // the opponent, set by the name command
inline int EngineRating;
inline int OpponentRating;

// The values of the tags that the writer places itself, as a loaded game
// gave them (absent when the game had no such tag, or was played here).
struct GameTagValues {
  std::optional<std::string> event, site, date, round, white, black, result, whiteElo, blackElo;
};
inline GameTagValues GameTags;

// Every other tag of a loaded game, kept as complete tag lines in the order
// read ("[ECO \"C20\"]\n[Annotator \"X\"]\n"), written back after Result.
inline std::string ExtraTags;

// The result the game was given by the result command ("1-0"), empty until
// then; the writer's Result tag and termination marker use it when the board
// does not show the end itself.
inline std::string RecordedResult;

// Comment text met before the first move; null when there was none.
inline char* OpeningComment;

// Comment texts (OpeningComment and the `comment` of history entries) point
// into strings held here. A history entry overwritten by a new move or left
// behind by undo only drops its pointer: the text stays here until the next
// game, so no pointer ever outlives its string and nothing leaks.
inline std::vector<std::unique_ptr<std::string>> CommentTexts;

// Appends `length` bytes of `piece` to the comment `text` points to, first
// creating an empty comment when `text` is null. `text` is updated, since the
// string may move while it grows; it stays NUL-terminated.
void AppendText(char*& text, const char* piece, std::size_t length);
void AppendText(char*& text, const char* piece);

// Forgets the loaded tags and every comment, and clears the comment pointer
// of every history entry. Part of starting a new game.
void ClearGameRecord();
