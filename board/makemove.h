// Playing a move on the one position and taking it back.
//
// The search does this at every node, so both are header-inline and touch
// only what the move changes: the few bits of each piece set and occupancy
// view, PieceOn, TimesMoved, the material sums and the keys (updated by XOR,
// never recomputed). PlayMove pushes a history entry holding what cannot be
// rebuilt cheaply; RetractMove copies it back.
#pragma once

#include <array>

#include "board/board.h"
#include "board/keys.h"
#include "board/tables.h"

// Whether the game history has no room for another game move. The history
// holds MaxGamePlies game moves plus the deepest search line behind them;
// whoever plays a game move tests this first and refuses the move when full.
inline bool GameHistoryFull() { return HistoryTop + 1 >= MaxGamePlies; }

namespace makemove_detail {

inline void AddToViews(int s) {
  Board.occFiles |= FileViewBit[s];
  Board.occDiagonals |= DiagViewBit[s];
  Board.occAntiDiagonals |= AntiViewBit[s];
}

inline void RemoveFromViews(int s) {
  Board.occFiles &= ~FileViewBit[s];
  Board.occDiagonals &= ~DiagViewBit[s];
  Board.occAntiDiagonals &= ~AntiViewBit[s];
}

// The rook's squares of a castling move, from the king's destination: king
// side (g1, g8) when bit 2 of the square is set, queen side (c1, c8) else.
inline int CastleRookFrom(int kingTo) { return (kingTo & 4) ? kingTo + 1 : kingTo - 2; }
inline int CastleRookTo(int kingTo) { return (kingTo & 4) ? kingTo - 1 : kingTo + 1; }

// Rights a colour loses when its king moves; the right that belongs to the
// rook on each corner square (0 elsewhere); the rights of each colour.
inline constexpr int KingRights[2] = {WhiteKingside | WhiteQueenside, BlackKingside | BlackQueenside};
inline constexpr std::array<int, 64> CornerRight = [] {
  std::array<int, 64> rights{};
  rights[7] = WhiteKingside;
  rights[0] = WhiteQueenside;
  rights[63] = BlackKingside;
  rights[56] = BlackQueenside;
  return rights;
}();

}  // namespace makemove_detail

// Plays *m for `side` (the side to move). The move must be pseudo-legal; the
// mover's king may be left attacked, which callers test. The captured piece
// type is written into the word's CapturedPiece bits (replacing whatever the
// word carried there), so RetractMove can restore it.
template <int side>
inline void PlayMoveAs(Move* m) {
  using namespace makemove_detail;
  Position& b = Board;
  constexpr int x = side ^ 1;
  Move move = *m;
  const int to = MoveTo(move), from = MoveFrom(move);
  const int captured = PieceOn[to], mover = PieceOn[from];
  const int n = HistoryTop + 1;
  const SquareSet fromBit = SquareBit[from], toBit = SquareBit[to];

  b.pieceSets[side][mover] = (b.pieceSets[side][mover] & ~fromBit) | toBit;
  b.colourSets[side] = (b.colourSets[side] & ~fromBit) | toBit;
  RemoveFromViews(from);
  AddToViews(to);
  PieceOn[from] = Empty;
  PieceOn[to] = mover;

  HistoryTop = n;
  HistoryEntry& e = GameHistory[n];
  e.comment = nullptr;
  e.epBefore = b.epSquare;
  e.capturedTimesMoved = static_cast<std::int16_t>(TimesMoved[to]);
  e.irreversibleBefore = static_cast<std::int16_t>(LastIrreversible);
  e.castleBefore = b.castleRights;
  e.keyBefore = PositionKey;
  e.pawnKeyBefore = PawnKey;
  TimesMoved[to] = TimesMoved[from] + 1;
  TimesMoved[from] = 0;

  Key64 key = PositionKey;
  if (b.epSquare >= 0) key ^= EpKeys[b.epSquare];
  key ^= PieceKeys[side][mover][from] ^ PieceKeys[side][mover][to];
  if (mover == King) b.kingSquare[side] = static_cast<std::int16_t>(to);
  else if (mover == Pawn) PawnKey ^= PieceKeys[side][Pawn][from] ^ PieceKeys[side][Pawn][to];

  // Whatever the word carried in its captured-piece bits is replaced.
  move = (move & ~CapturedMask) | (captured << 15);
  if (captured != Empty) {
    CaptureCount[side] += 1;
    b.pieceSets[x][captured] &= ~toBit;
    b.colourSets[x] &= ~toBit;
    key ^= PieceKeys[x][captured][to];
    if (captured == Pawn) {
      PawnKey ^= PieceKeys[x][Pawn][to];
      b.materialTotal[x] -= 100;
    } else {
      b.materialTotal[x] -= PieceValue[captured];
      b.materialPieces[x] -= PieceValue[captured];
    }
  }

  // Captures, pawn moves and castling cannot be undone over the board; the
  // fifty-move count and the repetition search start again behind them.
  if ((move & (CapturedMask | CastleFlag)) || mover == Pawn) LastIrreversible = n;

  // Promotions, en passant and castling are rare: one test skips them all.
  if (move & (PromoMask | EnPassantFlag | CastleFlag)) {
    if (const int promoted = PromoPiece(move)) {
      b.pieceSets[side][promoted] |= toBit;
      b.pieceSets[side][Pawn] &= ~toBit;
      PieceOn[to] = promoted;
      PawnKey ^= PieceKeys[side][Pawn][to];
      key ^= PieceKeys[side][Pawn][to] ^ PieceKeys[side][promoted][to];
      b.materialTotal[side] += PieceValue[promoted] - 100;
      b.materialPieces[side] += PieceValue[promoted];
    }

    if (move & EnPassantFlag) {
      CaptureCount[side] += 1;
      const int c = side == White ? b.epSquare - 8 : b.epSquare + 8;
      PieceOn[c] = Empty;
      b.pieceSets[x][Pawn] &= SquareClearMask[c];
      b.colourSets[x] &= SquareClearMask[c];
      RemoveFromViews(c);
      key ^= PieceKeys[x][Pawn][c];
      PawnKey ^= PieceKeys[x][Pawn][c];
      b.materialTotal[x] -= 100;
    }

    if (move & CastleFlag) {
      const int rookFrom = CastleRookFrom(to), rookTo = CastleRookTo(to);
      const SquareSet rookBits = SquareBit[rookFrom] | SquareBit[rookTo];
      PieceOn[rookFrom] = Empty;
      TimesMoved[rookFrom] = 0;
      PieceOn[rookTo] = Rook;
      TimesMoved[rookTo] = 1;
      b.hasCastled[side] = 1;
      b.pieceSets[side][Rook] = (b.pieceSets[side][Rook] & SquareClearMask[rookFrom]) | SquareBit[rookTo];
      b.colourSets[side] ^= rookBits;
      RemoveFromViews(rookFrom);
      AddToViews(rookTo);
      key ^= PieceKeys[side][Rook][rookFrom] ^ PieceKeys[side][Rook][rookTo];
    }
  }

  // A right goes when its king moves, when its rook leaves the corner, or
  // when the rook is captured there. A right already gone leaves the key
  // alone.
  if (b.castleRights) {
    int lost = 0;
    if (mover == King) lost = KingRights[side];
    else if (mover == Rook) lost = CornerRight[from] & KingRights[side];
    if (captured == Rook) lost |= CornerRight[to] & KingRights[x];
    lost &= b.castleRights;
    key ^= CastleRightsKey[lost];
    b.castleRights = static_cast<std::int16_t>(b.castleRights & ~lost);
  }

  if (mover == Pawn && (to - from == 16 || from - to == 16)) {
    b.epSquare = static_cast<std::int16_t>((from + to) / 2);
    key ^= EpKeys[b.epSquare];
  } else {
    b.epSquare = -1;
  }

  PositionKey = key ^ BlackToMoveKey;
  b.sideToMove = static_cast<std::int16_t>(x);
  b.occupied = b.colourSets[White] | b.colourSets[Black];
  e.move = move;
  *m = move;
}

// Takes back *m, the word PlayMove left behind for the last move made.
// sideNow is the colour to move after that move (its maker's opponent).
template <int side>
inline void RetractMoveOf(Move* m) {
  using namespace makemove_detail;
  Position& b = Board;
  constexpr int sideNow = side ^ 1;
  const Move move = *m;
  const int to = MoveTo(move), from = MoveFrom(move);
  const int piece = PieceOn[to];
  const HistoryEntry& e = GameHistory[HistoryTop];
  const SquareSet fromBit = SquareBit[from], toBit = SquareBit[to];

  b.pieceSets[side][piece] = (b.pieceSets[side][piece] & ~toBit) | fromBit;
  b.colourSets[side] = (b.colourSets[side] & ~toBit) | fromBit;
  RemoveFromViews(to);
  AddToViews(from);
  PieceOn[from] = piece;
  PieceOn[to] = Empty;
  TimesMoved[from] = TimesMoved[to] - 1;
  TimesMoved[to] = e.capturedTimesMoved;
  if (piece == King) b.kingSquare[side] = static_cast<std::int16_t>(from);

  if (const int captured = CapturedPiece(move)) {
    CaptureCount[side] -= 1;
    PieceOn[to] = captured;
    b.pieceSets[sideNow][captured] |= toBit;
    b.colourSets[sideNow] |= toBit;
    AddToViews(to);
    b.materialTotal[sideNow] += PieceValue[captured];
    if (captured != Pawn) b.materialPieces[sideNow] += PieceValue[captured];
  }

  if (move & (PromoMask | EnPassantFlag | CastleFlag)) {
    if (const int promoted = PromoPiece(move)) {
      PieceOn[from] = Pawn;
      b.pieceSets[side][promoted] &= ~fromBit;
      b.pieceSets[side][Pawn] |= fromBit;
      b.materialPieces[side] -= PieceValue[promoted];
      b.materialTotal[side] += 100 - PieceValue[promoted];
    }

    if (move & EnPassantFlag) {
      CaptureCount[side] -= 1;
      const int c = side == White ? e.epBefore - 8 : e.epBefore + 8;
      PieceOn[c] = Pawn;
      b.pieceSets[sideNow][Pawn] |= SquareBit[c];
      b.colourSets[sideNow] |= SquareBit[c];
      AddToViews(c);
      b.materialTotal[sideNow] += 100;
    }

    if (move & CastleFlag) {
      const int rookFrom = CastleRookFrom(to), rookTo = CastleRookTo(to);
      PieceOn[rookFrom] = Rook;
      b.pieceSets[side][Rook] = (b.pieceSets[side][Rook] & SquareClearMask[rookTo]) | SquareBit[rookFrom];
      b.colourSets[side] ^= SquareBit[rookFrom] | SquareBit[rookTo];
      TimesMoved[rookFrom] = 0;
      PieceOn[rookTo] = Empty;
      TimesMoved[rookTo] = 0;
      b.hasCastled[side] = 0;
      RemoveFromViews(rookTo);
      AddToViews(rookFrom);
    }
  }

  b.occupied = b.colourSets[White] | b.colourSets[Black];
  b.sideToMove = static_cast<std::int16_t>(side);
  b.epSquare = e.epBefore;
  PositionKey = e.keyBefore;
  PawnKey = e.pawnKeyBefore;
  b.castleRights = e.castleBefore;
  LastIrreversible = e.irreversibleBefore;
  HistoryTop -= 1;
}

// The side is a template argument inside, so that every piece-set address
// is a constant; the branch between the two is well predicted, as the sides
// alternate.
inline void PlayMove(int side, Move* m) { side == White ? PlayMoveAs<White>(m) : PlayMoveAs<Black>(m); }
inline void RetractMove(int sideNow, Move* m) {
  sideNow == Black ? RetractMoveOf<White>(m) : RetractMoveOf<Black>(m);
}
