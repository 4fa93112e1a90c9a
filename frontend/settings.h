// Settings of the front end kept between commands.
#pragma once

#include <cstdint>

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
