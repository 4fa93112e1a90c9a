// Zobrist keys of a position.
//
// PositionKey is the XOR of one random number per piece on its square, one
// for the en-passant square, one per castling right held and one when Black
// is to move; PawnKey the XOR over the pawns alone. The random numbers come
// from a fixed additive generator with a fixed seed drawn in a fixed order, so
// every build of the program has the same keys: the opening book file stores
// PositionKey values and must stay readable by any build.
#pragma once

#include <cstdint>

#include "board/board.h"

inline Key64 PieceKeys[2][7][64];  // [colour][piece type][square]; type 0 stays 0
inline Key64 EpKeys[64];
inline Key64 CastleKeys[4];  // WhiteKingside, WhiteQueenside, BlackKingside, BlackQueenside
inline Key64 BlackToMoveKey;

// CastleRightsKey[r]: the XOR of the castle keys of the rights in r, so that
// clearing any group of rights is one XOR.
inline Key64 CastleRightsKey[16];

// The generator: 55 words of state, advanced by adding two of them.
void RestartRandom32();  // back to the seed; the next draw is the first one
std::uint32_t DrawRandom32();
std::uint64_t DrawRandom64();  // first draw in the high half, second in the low

// Fills the key tables, always with the same numbers: the generator starts
// again from its seed each time.
void FillKeys();

// PositionKey and PawnKey of the current position from scratch.
void ComputeKeys();
