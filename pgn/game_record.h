// The record of the current game beyond its moves: the players, their
// ratings, and the PGN header of a game loaded from a file, so that saving
// the game writes the loaded tags back.
#pragma once

inline constexpr int PlayerNameSize = 50;  // 49 characters and the terminator
inline char PlayerName[PlayerNameSize];    // the opponent, set by the name command
inline int EngineRating;
inline int OpponentRating;
