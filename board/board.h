// The shared types of the program and the current position.
//
// There is one position per thread (the game's, and one for each helper of
// the parallel search). The search plays moves forward and back on it
// millions of times a second instead of copying it, so every redundant
// view (piece sets, rotated occupancies, PieceOn, king squares, material
// sums, keys) is kept here and updated incrementally by the move maker.
#pragma once

#include <array>
#include <cstdint>

using SquareSet = std::uint64_t;  // square s is bit 63 - s: a1 is the top bit
using Key64 = std::uint64_t;
using Move = std::int32_t;

// Squares 0..63: a1 = 0, b1 = 1, ..., h8 = 63; -1 is no square.
inline constexpr int FileOf(int square) { return square & 7; }
inline constexpr int RankOf(int square) { return square >> 3; }
inline constexpr int NoSquare = -1;

enum Colour : int { White = 0, Black = 1 };

enum PieceType : int { Empty = 0, Pawn = 1, Knight = 2, Bishop = 3, Rook = 4, Queen = 5, King = 6 };

// Pattern index 7 of the attack table stands for a black pawn; 1 is a white pawn.
inline constexpr int BlackPawnPattern = 7;
inline constexpr int PawnPatternOf[2] = {Pawn, BlackPawnPattern};

// A bishop is worth a knight; the king's value is never counted in material.
inline constexpr int PieceValue[7] = {0, 100, 350, 350, 550, 1100, 2000};
inline constexpr int IsSlider[8] = {0, 0, 0, 1, 1, 1, 0, 0};

inline constexpr char PieceLetters[] = " PNBRQK";
inline constexpr char PieceLettersLower[] = " pnbrqk";
inline constexpr char FileLetters[] = "abcdefgh";
inline constexpr char RankDigits[] = "12345678";
inline constexpr char SquareName[64][3] = {
    "a1", "b1", "c1", "d1", "e1", "f1", "g1", "h1", "a2", "b2", "c2", "d2", "e2", "f2", "g2", "h2",
    "a3", "b3", "c3", "d3", "e3", "f3", "g3", "h3", "a4", "b4", "c4", "d4", "e4", "f4", "g4", "h4",
    "a5", "b5", "c5", "d5", "e5", "f5", "g5", "h5", "a6", "b6", "c6", "d6", "e6", "f6", "g6", "h6",
    "a7", "b7", "c7", "d7", "e7", "f7", "g7", "h7", "a8", "b8", "c8", "d8", "e8", "f8", "g8", "h8"};

// The piece type on each square of the starting position, colours not told apart.
inline constexpr int StartLayout[64] = {
    Rook, Knight, Bishop, Queen, King, Bishop, Knight, Rook,
    Pawn, Pawn,   Pawn,   Pawn,  Pawn, Pawn,   Pawn,   Pawn,
    0,    0,      0,      0,     0,    0,      0,      0,
    0,    0,      0,      0,     0,    0,      0,      0,
    0,    0,      0,      0,     0,    0,      0,      0,
    0,    0,      0,      0,     0,    0,      0,      0,
    Pawn, Pawn,   Pawn,   Pawn,  Pawn, Pawn,   Pawn,   Pawn,
    Rook, Knight, Bishop, Queen, King, Bishop, Knight, Rook};

inline constexpr SquareSet SquareBitOf(int square) { return SquareSet{1} << (63 - square); }

// SquareBit[s] holds only s; SquareClearMask[s] is its complement. A square
// is added to a set with an OR of SquareBit and removed with an AND of
// SquareClearMask.
inline constexpr std::array<SquareSet, 64> SquareBit = [] {
  std::array<SquareSet, 64> bits{};
  for (int s = 0; s < 64; ++s) bits[s] = SquareBitOf(s);
  return bits;
}();
inline constexpr std::array<SquareSet, 64> SquareClearMask = [] {
  std::array<SquareSet, 64> masks{};
  for (int s = 0; s < 64; ++s) masks[s] = ~SquareBitOf(s);
  return masks;
}();

// Castling-right bits of Position::castleRights.
enum CastleRight : int { WhiteKingside = 1, WhiteQueenside = 2, BlackKingside = 4, BlackQueenside = 8 };

struct Position {
  SquareSet pieceSets[2][7];  // [colour][piece type]; [c][Empty] stays empty
  SquareSet colourSets[2];
  SquareSet occupied;
  SquareSet occFiles;          // rotated view: each file is 8 consecutive bits
  SquareSet occDiagonals;      // each a1-h8 direction diagonal is consecutive
  SquareSet occAntiDiagonals;  // each a8-h1 direction diagonal is consecutive
  std::int16_t epSquare;       // square jumped over by a double step, -1 when none
  std::int16_t castleRights;
  std::int16_t sideToMove;
  std::int16_t materialTotal[2];   // pawns and pieces, king excluded
  std::int16_t materialPieces[2];  // the same without pawns
  std::int16_t hasCastled[2];
  std::int16_t kingSquare[2];
};

// The Move word: to in bits 0-5, from in 6-11, promotion piece in 12-14,
// captured piece in 15-17 (written by PlayMove), castling and en passant flags.
inline constexpr Move ToMask = 0x3f;
inline constexpr Move FromMask = 0xfc0;
inline constexpr Move PromoMask = 0x7000;
inline constexpr Move CapturedMask = 0x38000;
inline constexpr Move NullMoveMark = 0x100000;
inline constexpr Move CastleFlag = 0x200000;
inline constexpr Move EnPassantFlag = 0x400000;

inline constexpr int MoveTo(Move m) { return m & 63; }
inline constexpr int MoveFrom(Move m) { return (m >> 6) & 63; }
inline constexpr int PromoPiece(Move m) { return (m >> 12) & 7; }
inline constexpr int CapturedPiece(Move m) { return (m >> 15) & 7; }
inline constexpr Move MakeMove(int from, int to) { return (from << 6) | to; }

struct MoveEntry {
  std::int32_t move;
  std::int32_t score;  // written by move ordering; undefined after generation
};

// Plies 0..MaxPly have move lists and per-ply search state; ply 1 holds the
// moves of the current position. The search never goes deeper than MaxPly.
inline constexpr int MaxPly = 64;

// No position has more than 323 pseudo-legal moves (nine queens, two rooks,
// bishops and knights, king and castling), so 512 entries per ply cannot
// overflow however the lists of all plies are stacked. Two spare plies serve
// the SAN writer's mate test at the deepest ply.
inline constexpr int MovesPerPly = 512;
inline constexpr int MoveStoreSize = (MaxPly + 3) * MovesPerPly;

// The longest game the program accepts, in half-moves; the history has room
// for that plus the deepest search line.
inline constexpr int MaxGamePlies = 4000;
inline constexpr int HistorySize = MaxGamePlies + MaxPly + 8;

struct HistoryEntry {
  std::int32_t move;  // as made, CapturedPiece filled in
  std::int16_t epBefore;
  std::int16_t castleBefore;
  std::int16_t irreversibleBefore;
  std::int16_t capturedTimesMoved;
  float thinkSeconds;  // engine time spent on this move, credited back by undo
  Key64 keyBefore;
  Key64 pawnKeyBefore;
  char san[8];    // written for game moves only
  char* comment;  // PGN comment after the move; owned by the PGN game record
};

// The current position and the arrays kept beside it, one set per thread.
//
// Every thread that searches plays moves forward and back on a position of
// its own, so these words are thread_local: the main thread's copy is the
// game (the moves played, what the board and the commands show), a helper
// thread of the parallel search copies the game's position and history at
// the start of each search and then works on its own copy. thread_local
// keeps the names the whole program uses and costs nothing on the hot
// paths: the program is one executable, so each word is addressed at a
// fixed offset from the thread pointer, as cheaply as a global.
inline thread_local Position Board;
inline thread_local int PieceOn[64];
inline thread_local int TimesMoved[64];
inline thread_local Key64 PositionKey;
inline thread_local Key64 PawnKey;
inline thread_local int CaptureCount[2];

// Game phase from the material on the board: 8 - total material / 1150,
// 1 with all pieces, 8 with bare kings. Every position setter and every
// full evaluation recomputes it.
inline thread_local int Phase;

// Move lists of all plies: the list of ply p is PlyList[p] .. PlyList[p + 1].
inline thread_local MoveEntry MoveStore[MoveStoreSize];
inline thread_local MoveEntry* PlyList[MaxPly + 4];
inline thread_local std::int64_t MovesGenerated;

// One history entry per move made, by the game and the search alike.
inline thread_local HistoryEntry GameHistory[HistorySize];
inline thread_local int HistoryTop = -1;       // index of the last move made, -1 when none
inline thread_local int LastIrreversible = 0;  // index of the last capture, pawn move or castling

inline int OtherColour(int colour) { return colour ^ 1; }

// colourSets and occupied from the piece sets; ends every make and unmake.
inline void RefreshOccupancy() {
  for (int c = 0; c < 2; ++c) {
    const SquareSet* sets = Board.pieceSets[c];
    Board.colourSets[c] = sets[Pawn] | sets[Knight] | sets[Bishop] | sets[Rook] | sets[Queen] | sets[King];
  }
  Board.occupied = Board.colourSets[White] | Board.colourSets[Black];
}

// PieceOn from the piece sets.
void RebuildPieceOn();

// After a position was set up from text the move history of its pieces is
// unknown: a piece standing where the starting layout has a piece of its type
// counts as unmoved, any other as moved once. The evaluation's development
// terms read this.
void GuessTimesMoved();
