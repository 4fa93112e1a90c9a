// The weights of the tapered evaluation as data: one struct of named
// middle-game/end-game pairs that the evaluation reads as compile-time
// constants and the tuner reads and rewrites as a flat array of pairs.
//
// The lists below are the one place the terms are named. The struct is
// declared from them, and the tuner's header writer walks the same lists,
// so a term added here is tuned and written without further code.
#pragma once

#include <cstddef>

// A weight in the middle game and in the end game, in centipawns; the
// evaluation blends the two by the material left on the board.
struct TaperedPair {
  int mg, eg;
};

// Single terms: X(name).
#define TAPERED_SINGLE_TERMS(X) \
  X(tempo)                      \
  X(bishopPair)                 \
  X(doubledPawn)                \
  X(isolatedPawn)               \
  X(backwardPawn)               \
  X(rookOpenFile)               \
  X(rookHalfOpenFile)           \
  X(kingOpenFile)               \
  X(kingHalfOpenFile)           \
  X(hangingPiece)               \
  X(trappedBishop)

// Rows of terms: X(name, length).
#define TAPERED_ROW_TERMS(X)        \
  X(material, 5)                    \
  X(knightMobility, 9)              \
  X(bishopMobility, 14)             \
  X(rookMobility, 15)               \
  X(queenMobility, 28)              \
  X(safeCheck, 4)                   \
  X(kingShield, 3)                  \
  X(connectedPawn, 8)               \
  X(passedRank, 8)                  \
  X(passedFreePath, 8)              \
  X(passedBlocked, 8)               \
  X(passedOwnKingDistance, 8)       \
  X(passedEnemyKingDistance, 8)     \
  X(threatByPawn, 5)                \
  X(threatByMinor, 5)               \
  X(threatByRook, 5)

// Tables of terms: X(name, rows, columns).
#define TAPERED_TABLE_TERMS(X) \
  X(pieceSquare, 6, 32)        \
  X(kingZoneAttack, 4, 4)

// Index meanings:
//   material, threatBy*: pawn, knight, bishop, rook, queen (the attacked
//     piece for the threats);
//   *Mobility: safe squares the piece attacks (not own men, not attacked by
//     enemy pawns);
//   safeCheck: knight, bishop, rook, queen checks on squares the enemy
//     does not guard;
//   kingShield: own pawns on the king's file and beside it one and two
//     ranks ahead, and [2] such files with no shield pawn at all;
//   connectedPawn, passed*: the pawn's rank seen from its own side (1..8);
//     the king distances are per square of distance to the pawn's stop
//     square;
//   pieceSquare: pawn to king, by square seen from the own side with the
//     files folded (rank * 4 + distance from the edge file);
//   kingZoneAttack: [attackers - 1, at most 3][knight, bishop, rook,
//     queen], per square of the king's zone the piece attacks.
struct TaperedWeights {
#define TAPERED_DECLARE_SINGLE(name) TaperedPair name;
#define TAPERED_DECLARE_ROW(name, n) TaperedPair name[n];
#define TAPERED_DECLARE_TABLE(name, r, c) TaperedPair name[r][c];
  TAPERED_SINGLE_TERMS(TAPERED_DECLARE_SINGLE)
  TAPERED_ROW_TERMS(TAPERED_DECLARE_ROW)
  TAPERED_TABLE_TERMS(TAPERED_DECLARE_TABLE)
#undef TAPERED_DECLARE_SINGLE
#undef TAPERED_DECLARE_ROW
#undef TAPERED_DECLARE_TABLE
};

// The struct is nothing but pairs, so it can be read as an array of them.
inline constexpr std::size_t TaperedPairCount = sizeof(TaperedWeights) / sizeof(TaperedPair);
static_assert(sizeof(TaperedWeights) % sizeof(TaperedPair) == 0);

// The pair `w` of the struct `all` as an index of that array.
inline std::size_t PairIndex(const TaperedWeights& all, const TaperedPair& w) {
  return static_cast<std::size_t>(&w - reinterpret_cast<const TaperedPair*>(&all));
}

// Phase weights of the pieces: 24 with all pieces on the board, 0 with
// none (pawns do not count).
inline constexpr int TaperedPhaseMax = 24;
inline constexpr int PiecePhase[7] = {0, 0, 1, 1, 2, 4, 0};
