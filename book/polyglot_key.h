// Keys and move words of the Polyglot book format (.bin), the opening-book
// format that engines and graphical front ends share.
//
// A Polyglot book identifies a position by its own 64-bit key, the XOR of
// published random numbers (book/polyglot_random.cpp), and a move by a
// 16-bit word; neither is this program's PositionKey or Move, so both are
// translated here and nowhere else.
#pragma once

#include <cstdint>

#include "board/board.h"

inline constexpr int PolyglotRandomCount = 781;
extern const Key64 PolyglotRandom[PolyglotRandomCount];

// Where each group of numbers starts in PolyglotRandom.
inline constexpr int PolyglotCastleOffset = 768;
inline constexpr int PolyglotEnPassantOffset = 772;
inline constexpr int PolyglotTurnOffset = 780;

// The format's piece index: kind (pawn 0 ... king 5) * 2 + colour, where
// black is 0 and white 1, the other way round from this program's colours.
inline constexpr int PolyglotPieceIndex(int colour, int type) { return (type - 1) * 2 + (colour == White ? 1 : 0); }

// The key of the current position. The en-passant file counts only when a
// pawn of the side to move stands beside the pawn that just stepped twice,
// ready to take it: a position where the capture is impossible is the same
// position for the book as the one without the double step.
Key64 PolyglotKey();

// The move word: to-file, to-row, from-file, from-row (3 bits each, from the
// lowest bit up) and the promotion piece (none, knight, bishop, rook, queen).
// Castling is written as the king taking its own rook (e1h1, e1a1, e8h8,
// e8a8), the one way that also fits Chess960.
std::uint16_t EncodePolyglotMove(Move move);

// The legal move of the current position that `word` stands for, or 0 when
// none does (a damaged book, a position that only shares the key). Takes the
// legal moves from the list of ply 1, which the caller has filled with
// GenerateMoves and RemoveIllegalMoves.
Move DecodePolyglotMove(std::uint16_t word);
