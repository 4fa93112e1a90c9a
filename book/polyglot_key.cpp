#include "book/polyglot_key.h"

#include "board/bits.h"

namespace {

// The pawn of the side to move that could take en passant: beside the
// square the enemy pawn stepped to, on the same rank.
bool EnPassantCapturePossible() {
  const int ep = Board.epSquare;
  if (ep < 0) return false;
  const int side = Board.sideToMove;
  const int stepped = side == White ? ep - 8 : ep + 8;
  if (stepped < 0 || stepped > 63) return false;
  const SquareSet pawns = Board.pieceSets[side][Pawn];
  const int file = FileOf(stepped);
  return (file > 0 && (pawns & SquareBit[stepped - 1])) || (file < 7 && (pawns & SquareBit[stepped + 1]));
}

// The rook's home square of a castling move, from the king's destination:
// h1/h8 beside g1/g8, a1/a8 two files left of c1/c8.
constexpr int CastleRookFrom(int kingTo) { return FileOf(kingTo) == 6 ? kingTo + 1 : kingTo - 2; }

// The format's promotion number is this program's piece type less one:
// knight 1, bishop 2, rook 3, queen 4.
constexpr int PromotionNumber(int type) { return type == Empty ? 0 : type - 1; }

}  // namespace

Key64 PolyglotKey() {
  Key64 key = 0;
  for (int colour = White; colour <= Black; ++colour)
    for (int type = Pawn; type <= King; ++type)
      for (SquareSet set = Board.pieceSets[colour][type]; set;)
        key ^= PolyglotRandom[64 * PolyglotPieceIndex(colour, type) + PopFirstSquare(set)];
  // The format's castling order is the order of this program's right bits.
  for (int right = 0; right < 4; ++right)
    if (Board.castleRights & (1 << right)) key ^= PolyglotRandom[PolyglotCastleOffset + right];
  if (EnPassantCapturePossible()) key ^= PolyglotRandom[PolyglotEnPassantOffset + FileOf(Board.epSquare)];
  if (Board.sideToMove == White) key ^= PolyglotRandom[PolyglotTurnOffset];
  return key;
}

std::uint16_t EncodePolyglotMove(Move move) {
  const int from = MoveFrom(move);
  int to = MoveTo(move);
  if (move & CastleFlag) to = CastleRookFrom(to);
  // Squares count 8*rank + file from a1 here as in the format, so the square
  // numbers go into the word as they are.
  return static_cast<std::uint16_t>(to | (from << 6) | (PromotionNumber(PromoPiece(move)) << 12));
}

Move DecodePolyglotMove(std::uint16_t word) {
  const int from = (word >> 6) & 63;
  int to = word & 63;
  const int promotion = (word >> 12) & 7;
  if (promotion > 4) return 0;
  const int promoType = promotion == 0 ? Empty : promotion + 1;
  for (const MoveEntry* e = PlyList[1]; e < PlyList[2]; ++e) {
    const Move m = e->move;
    if (MoveFrom(m) != from || PromoPiece(m) != promoType) continue;
    // A castling word names the rook's square; the plain two-square king
    // move some writers use instead is taken too.
    if (m & CastleFlag) {
      if (to == CastleRookFrom(MoveTo(m)) || to == MoveTo(m)) return m;
    } else if (MoveTo(m) == to) {
      return m;
    }
  }
  return 0;
}
