#include "board/exchange.h"

#include "board/attacks.h"
#include "board/bits.h"
#include "board/tables.h"

namespace {

// Directions that run towards higher square numbers (north, east and the two
// northward diagonals); along them the nearest square is the lowest-numbered.
bool RunsUpward(int direction) {
  return direction == NorthWest || direction == NorthEast || direction == East || direction == North;
}

// When a piece on `square` leaves for `to`, a slider standing behind it on
// the same line joins the exchange. Adds it to the attacker set of its colour.
[[gnu::always_inline]] inline void AddSliderBehind(int to, int square, SquareSet attackers[2]) {
  int direction = DirectionOf[to][square];
  if (direction < 0) return;
  SquareSet beyond = DirectionRay[square][direction] & Board.occupied;
  if (!beyond) return;
  int behind = RunsUpward(direction) ? FirstSquare(beyond) : LastSquare(beyond);
  int type = PieceOn[behind];
  bool diagonal = direction <= NorthEast;
  if (type == Queen || (type == Rook && !diagonal) || (type == Bishop && diagonal)) {
    int colour = (Board.colourSets[White] & SquareBit[behind]) ? White : Black;
    attackers[colour] |= SquareBit[behind];
  }
}

}  // namespace

int StaticExchange(Move move) {
  const int to = MoveTo(move), from = MoveFrom(move);
  const int mover = PieceOn[from];
  const int us = (Board.colourSets[White] & SquareBit[from]) ? White : Black;
  const int them = us ^ 1;

  // The pieces that bear on `to` directly: the nearest piece on each line
  // through it, one lookup per kind of line, serves both colours.
  const SquareSet diagonal = BishopAttacksFrom(to), straight = RookAttacksFrom(to);
  auto directAttackers = [&](int c) {
    const SquareSet* own = Board.pieceSets[c];
    return (own[Knight] & StepTargets[Knight][to]) | (own[King] & StepTargets[King][to]) | PawnAttackersOf(to, c) |
           (diagonal & (own[Bishop] | own[Queen])) | (straight & (own[Rook] | own[Queen]));
  };
  SquareSet attackers[2];
  attackers[us] = 0;
  attackers[them] = directAttackers(them);
  if (mover == Pawn || IsSlider[mover]) AddSliderBehind(to, from, attackers);

  // gain[n]: the material balance for us after the n-th recapture.
  int gain[40];
  int standing;  // value of the piece now standing on `to`
  if (int promo = PromoPiece(move)) {
    gain[0] = PieceValue[promo] - 100;
    standing = PieceValue[promo];
  } else if (move & EnPassantFlag) {
    gain[0] = 100;
    standing = 100;
  } else {
    gain[0] = PieceValue[PieceOn[to]];
    standing = PieceValue[mover];
    if (!attackers[them]) return gain[0];
  }
  attackers[us] |= directAttackers(us) & SquareClearMask[from];

  int n = 0;
  for (int side = them; attackers[side] && n < 39; side ^= 1) {
    // The cheapest attacker goes first; attackers[side] holds pieces of
    // that side only, so one of the kinds always matches.
    int square = NoSquare;
    for (int type = Pawn; type <= King && square == NoSquare; ++type)
      if (SquareSet set = attackers[side] & Board.pieceSets[side][type]) square = FirstSquare(set);
    attackers[side] &= SquareClearMask[square];
    AddSliderBehind(to, square, attackers);
    ++n;
    gain[n] = side == them ? gain[n - 1] - standing : gain[n - 1] + standing;
    standing = PieceValue[PieceOn[square]];
  }

  // Either side may stop capturing when going on would cost it: back the
  // balance up from the last capture, them minimising and us maximising.
  for (; n > 0; --n) {
    if (n & 1)
      gain[n - 1] = gain[n - 1] < gain[n] ? gain[n - 1] : gain[n];
    else
      gain[n - 1] = gain[n - 1] > gain[n] ? gain[n - 1] : gain[n];
  }
  return gain[0];
}
