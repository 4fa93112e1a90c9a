// Settings of the front end kept between commands.
#pragma once

#include <cstdint>
#include <string>

// The ModeFlags word that analyze saved and exit restores.
inline std::uint32_t SavedModeFlags;

// Names chosen by the name command: the game log and the game file of the
// same number.
inline constexpr int FileNameSize = 128;
inline char LogFileName[FileNameSize];
inline char GameFileName[FileNameSize];

// Under the engine protocol a new game is not pondered until its first move
// is made or go is given: the front end may still be setting it up.
inline bool PonderWaitsForMove;

// A message for the user of a front end that could not be given yet: the
// start-up's refused book, told once the front end has asked for the
// features.
inline std::string PendingTellUser;
