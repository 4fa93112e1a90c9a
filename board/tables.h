// The lookup tables of the board core.
//
// Every question about lines, steps, distances, pawn zones and slider attacks
// is one or two lookups in these tables. They are filled once by
// InitialiseTables at start-up and only read afterwards; the masks at the end
// are (re)written by every NewGame.
#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"

// ---------------------------------------------------------------- bit counts
// LeadingZeros16[x]: leading zero bits of x as a 16-bit value (0 for x = 0).
// BitsIn16[x]: set bits of x. FirstSquare and CountSquares use processor
// instructions; these quarter tables serve code that wants the table method
// and prove that both give the same answers.
inline std::uint8_t LeadingZeros16[65536];
inline std::uint8_t BitsIn16[65536];

// FirstSquare by quarters: the first non-zero 16-bit quarter from the top.
// An empty set gives 48, as FirstSquare does.
inline int FirstSquareByQuarters(SquareSet b) {
  if (b >> 48) return LeadingZeros16[b >> 48];
  if (b >> 32) return LeadingZeros16[b >> 32] + 16;
  if (b >> 16) return LeadingZeros16[b >> 16] + 32;
  return LeadingZeros16[b] + 48;
}

inline int CountSquaresByQuarters(SquareSet b) {
  return BitsIn16[b >> 48] + BitsIn16[(b >> 32) & 0xffff] + BitsIn16[(b >> 16) & 0xffff] + BitsIn16[b & 0xffff];
}

// ------------------------------------------------------------ lines and steps
// Directions as (rank step, file step). The diagonal ones come first, so
// d <= 3 means diagonal: bishops move along 0..3, rooks along 4..7.
enum Direction : int {
  SouthWest = 0,  // (-1, -1)
  SouthEast = 1,  // (-1, +1)
  NorthWest = 2,  // (+1, -1)
  NorthEast = 3,  // (+1, +1)
  South = 4,      // (-1, 0)
  West = 5,       // (0, -1)
  East = 6,       // (0, +1)
  North = 7,      // (+1, 0)
};
inline constexpr int DirectionRankStep[8] = {-1, -1, 1, 1, -1, 0, 0, 1};
inline constexpr int DirectionFileStep[8] = {-1, 1, -1, 1, 0, -1, 1, 0};

// StepTargets[t][s]: what a piece of pattern t on s attacks on an empty
// board. Patterns are the piece types, with 1 a white pawn (captures only)
// and 7 a black pawn; [0] stays empty.
inline SquareSet StepTargets[8][64];

// PathTo[a][b]: for a and b on one rank, file or diagonal, the squares after
// a up to and including b; empty otherwise and for a = b. A line from a to b
// is free when PathTo[a][b] holds no piece except perhaps on b.
inline SquareSet PathTo[64][64];

// DirectionRay[s][d]: every square from s (excluded) to the edge in d.
inline SquareSet DirectionRay[64][8];

// DirectionOf[a][b]: the direction in which b lies from a, -1 when they share
// no line or a = b.
inline std::int16_t DirectionOf[64][64];

// ------------------------------------------------------ rank, file and pawns
inline SquareSet RankMask[8];        // index 0 = rank 1
inline SquareSet FileMask[8];        // index 0 = file a
inline SquareSet NeighbourFiles[8];  // the files beside f, f itself excluded

// PassedPawnZone[c][s]: every square strictly ahead of s for colour c on
// its own file and the files beside it. A pawn with no enemy pawn there is
// passed.
inline SquareSet PassedPawnZone[2][64];

// PawnRaceZone[c][s]: "the square of the pawn": the squares from which a
// lone king catches a pawn of colour c on s that runs for promotion. A pawn
// on its starting rank takes the zone one rank ahead, since it can step twice.
inline SquareSet PawnRaceZone[2][64];

// ------------------------------------------------------------------ distances
inline std::int16_t KingDistance[64][64];       // max(|rank diff|, |file diff|)
inline std::int16_t ManhattanDistance[64][64];  // |rank diff| + |file diff|
inline SquareSet WithinDistance[64][8];         // king distance at most d

// ------------------------------------------------------- rotated occupancies
// Besides `occupied` (ranks consecutive) the position keeps three rotated
// copies of the occupancy in which each file, each a1-h8 diagonal and each
// a8-h1 diagonal is a run of consecutive bits. View index v is kept in bit
// 63 - v, as square v is in a plain set. Then every line's occupancy is one
// shift and one mask away, and a slider's attacks along it are one lookup.
//
// The layout is fixed arithmetic, so it is constexpr: the move maker and the
// lookups can rely on it without any initialisation.
namespace views {
// Start index in the diagonal views of each of the 15 lines, shortest first.
inline constexpr int LineStart[15] = {0, 1, 3, 6, 10, 15, 21, 28, 36, 43, 49, 54, 58, 61, 63};
constexpr int Abs(int v) { return v < 0 ? -v : v; }
constexpr int Min(int a, int b) { return a < b ? a : b; }

// a1-h8 lines: constant file - rank, from 7 (h1 alone) down to -7 (a8 alone),
// lowest rank first within a line.
constexpr int DiagLine(int s) { return 7 - (FileOf(s) - RankOf(s)); }
constexpr int DiagLength(int s) { return 8 - Abs(FileOf(s) - RankOf(s)); }
constexpr int DiagPosition(int s) { return Min(FileOf(s), RankOf(s)); }

// a8-h1 lines: constant file + rank, from 0 (a1 alone) to 14 (h8 alone),
// lowest file first within a line.
constexpr int AntiLine(int s) { return FileOf(s) + RankOf(s); }
constexpr int AntiLength(int s) { return AntiLine(s) <= 7 ? AntiLine(s) + 1 : 15 - AntiLine(s); }
constexpr int AntiPosition(int s) { return AntiLine(s) <= 7 ? FileOf(s) : FileOf(s) - (AntiLine(s) - 7); }

template <typename T, typename F>
constexpr std::array<T, 64> PerSquare(F f) {
  std::array<T, 64> a{};
  for (int s = 0; s < 64; ++s) a[s] = static_cast<T>(f(s));
  return a;
}
}  // namespace views

// Files h, g, ..., a; rank 1 first within a file.
inline constexpr std::array<int, 64> FileViewIndex =
    views::PerSquare<int>([](int s) { return (7 - FileOf(s)) * 8 + RankOf(s); });
inline constexpr std::array<int, 64> DiagViewIndex =
    views::PerSquare<int>([](int s) { return views::LineStart[views::DiagLine(s)] + views::DiagPosition(s); });
inline constexpr std::array<int, 64> AntiViewIndex =
    views::PerSquare<int>([](int s) { return views::LineStart[views::AntiLine(s)] + views::AntiPosition(s); });

// The bit of each square in each view, for adding and removing a square.
inline constexpr std::array<SquareSet, 64> FileViewBit =
    views::PerSquare<SquareSet>([](int s) { return SquareBitOf(FileViewIndex[s]); });
inline constexpr std::array<SquareSet, 64> DiagViewBit =
    views::PerSquare<SquareSet>([](int s) { return SquareBitOf(DiagViewIndex[s]); });
inline constexpr std::array<SquareSet, 64> AntiViewBit =
    views::PerSquare<SquareSet>([](int s) { return SquareBitOf(AntiViewIndex[s]); });

// The occupancy pattern of the line through s, with the line's first square
// in the pattern's top bit: rank (occupied >> RankShift[s]) & 0xff, file
// (occFiles >> FileShift[s]) & 0xff, diagonals (view >> shift) & length mask.
inline constexpr std::array<std::int16_t, 64> RankShift =
    views::PerSquare<std::int16_t>([](int s) { return 56 - 8 * RankOf(s); });
inline constexpr std::array<std::int16_t, 64> FileShift =
    views::PerSquare<std::int16_t>([](int s) { return 8 * FileOf(s); });
inline constexpr std::array<std::int16_t, 64> DiagShift = views::PerSquare<std::int16_t>(
    [](int s) { return 64 - views::LineStart[views::DiagLine(s)] - views::DiagLength(s); });
inline constexpr std::array<std::int16_t, 64> AntiShift = views::PerSquare<std::int16_t>(
    [](int s) { return 64 - views::LineStart[views::AntiLine(s)] - views::AntiLength(s); });
inline constexpr std::array<int, 64> DiagLengthMask =
    views::PerSquare<int>([](int s) { return (1 << views::DiagLength(s)) - 1; });
inline constexpr std::array<int, 64> AntiLengthMask =
    views::PerSquare<int>([](int s) { return (1 << views::AntiLength(s)) - 1; });

// The two end squares of a line never stop a slider short of them, so the
// lookups read only the pattern of the line's inner squares: the pattern
// shifted down by one more, masked with 0x3f. A line shorter than eight
// squares leaves bits of the next line in the top of those six bits, which
// the tables ignore; a line of one or two squares has no inner squares and
// reads from 63 so as never to shift by 64.
inline constexpr int InnerShift(int shift) { return shift + 1 < 63 ? shift + 1 : 63; }
inline constexpr std::array<std::int16_t, 64> RankInnerShift =
    views::PerSquare<std::int16_t>([](int s) { return InnerShift(RankShift[s]); });
inline constexpr std::array<std::int16_t, 64> FileInnerShift =
    views::PerSquare<std::int16_t>([](int s) { return InnerShift(FileShift[s]); });
inline constexpr std::array<std::int16_t, 64> DiagInnerShift =
    views::PerSquare<std::int16_t>([](int s) { return InnerShift(DiagShift[s]); });
inline constexpr std::array<std::int16_t, 64> AntiInnerShift =
    views::PerSquare<std::int16_t>([](int s) { return InnerShift(AntiShift[s]); });

// Slider attacks along one line, indexed by square and inner-square pattern:
// every square reached from s in both directions, each direction stopping
// at (and including) the first occupied square. Pattern bits beyond the
// line's inner squares are ignored. Four tables of 32 KiB each stay in the
// processor's nearest caches.
alignas(64) inline SquareSet RankAttacks[64][64];
alignas(64) inline SquareSet FileAttacks[64][64];
alignas(64) inline SquareSet DiagAttacks[64][64];
alignas(64) inline SquareSet AntiDiagAttacks[64][64];

// ---------------------------------------------------- masks set by NewGame
inline SquareSet HalfOfBoard[2];  // [0] ranks 1-4, [1] ranks 5-8
inline SquareSet WingFiles[2];    // [0] files e-h, [1] files a-d
inline SquareSet EdgeSquares;     // ranks 1 and 8, files a and h
inline SquareSet CentreBlock;     // c3-f6

// Fills every table above except the NewGame masks. Later tables are built
// from earlier ones; running it again rebuilds the same contents.
void InitialiseTables();

// The evaluation's region masks; part of every NewGame.
void SetBoardMasks();
