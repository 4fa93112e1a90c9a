// The score scale of the searches: centipawns from the side to move's point
// of view, with mates at the far ends. A side mated at ply p (the root is ply
// 1) scores p - 32769, so a quicker mate is a larger score for the winner;
// everything beyond +-MateThreshold (search/transposition.h) is a mate.
#pragma once

inline constexpr int WindowBound = 32767;  // the widest alpha-beta bounds
inline constexpr int NoScore = -32768;     // no root move has a score yet

inline constexpr int MatedScore(int ply) { return ply - 32769; }
