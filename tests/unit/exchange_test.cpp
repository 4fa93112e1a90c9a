// The static exchange evaluator against worked examples and against a
// slow swap-off that finds the attackers afresh after every capture.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/attacks.h"
#include "board/bits.h"
#include "board/exchange.h"
#include "board_fixture.h"
#include "position_snapshot.h"
#include "random_walk.h"

namespace {

// Checks StaticExchange in two ways, with values from the mover's side. The table rows are turned
// into moves by MoveOf and compared with fixed numbers. The random walk compares each listed move
// with SlowExchange, which scores the move itself and leaves the replies to the recursive Gain.
// Gain, Cheapest and Lift work directly on the global Board, so SlowExchange saves it first and
// restores it at the end.
struct ExchangeCase {
  const char* fen;
  int from, to, promotion;
  bool enPassant;
  int value;
  const char* what;
};

// The promotion piece sits from bit 12 upwards, above the two squares; 0 means no promotion.
Move MoveOf(const ExchangeCase& c) {
  Move m = MakeMove(c.from, c.to) | (c.promotion << 12);
  return c.enPassant ? m | EnPassantFlag : m;
}

// Doubled rooks show the method: Rxd5 wins 100, exd5 takes the rook for 550, and the d1 rook, now
// unblocked, takes back a pawn for 100. That gives 100 - (550 - 100) = -350.
const ExchangeCase Cases[] = {
    {"4k3/8/8/3n4/8/8/8/3RK3 w - - 0 1", Sq("d1"), Sq("d5"), 0, false, 350, "an undefended knight"},
    {"4k3/8/4p3/3p4/8/8/8/3QK3 w - - 0 1", Sq("d1"), Sq("d5"), 0, false, -1000, "a pawn defended by a pawn"},
    {"4k3/8/4p3/3n4/4P3/5B2/8/4K3 w - - 0 1", Sq("e4"), Sq("d5"), 0, false, 350, "the bishop behind recaptures"},
    {"4k3/8/4p3/3n4/4P3/8/8/4K3 w - - 0 1", Sq("e4"), Sq("d5"), 0, false, 250, "no bishop behind"},
    {"4k3/8/8/3n4/3R4/8/7K/3r4 w - - 0 1", Sq("d4"), Sq("d5"), 0, false, -200, "their rook behind ours"},
    {"4k3/8/4p3/3p4/8/8/3R4/3R2K1 w - - 0 1", Sq("d2"), Sq("d5"), 0, false, -350, "doubled rooks on a pawn"},
    {"1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", Sq("a7"), Sq("b8"), Queen, false, 1000, "promotion, capture not counted"},
    {"1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", Sq("a7"), Sq("b8"), Knight, false, 250, "under-promotion with capture"},
    {"1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", Sq("a7"), Sq("a8"), Queen, false, -100, "the new queen is taken"},
    {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", Sq("e5"), Sq("d6"), 0, true, 100, "en passant"},
    {"4k3/2p5/8/3pP3/8/8/8/4K3 w - d6 0 1", Sq("e5"), Sq("d6"), 0, true, 0, "en passant, retaken"},
    {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", Sq("a1"), Sq("a5"), 0, false, 0, "a quiet move to a safe square"},
    {"4k3/8/8/1p6/8/8/8/R3K3 w - - 0 1", Sq("a1"), Sq("a4"), 0, false, -550, "a rook put en prise"},
    {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", Sq("e1"), Sq("d2"), 0, false, 100, "the king takes a lone pawn"},
};

TEST(StaticExchange, WorkedExamples) {
  EnsureBoardReady();
  for (const ExchangeCase& c : Cases) {
    ASSERT_EQ(SetPosition(c.fen), 0) << c.fen;
    const Snapshot before = Snapshot::Take();
    EXPECT_EQ(StaticExchange(MoveOf(c)), c.value) << c.what;
    ASSERT_NO_FATAL_FAILURE(ExpectSame(Snapshot::Take(), before, c.what));
  }
}

// ------------------------------------------------------- the slow swap-off
// Pieces are lifted off a scratch copy of the board as they capture, and
// the attackers are looked up again each time, so a slider behind a
// capturer joins without any look-behind rule.
void Lift(int square) {
  // Clearing every set spares the caller from knowing what stands there. PieceOn is left as it
  // was.
  for (int c = White; c <= Black; ++c)
    for (int t = Pawn; t <= King; ++t) Board.pieceSets[c][t] &= SquareClearMask[square];
  Board.occupied &= SquareClearMask[square];
}

int Cheapest(int to, int colour) {
  const SquareSet attackers = AttackersOf(to, colour);
  // Goes from pawn to king, so the king captures only when nothing else can.
  for (int t = Pawn; t <= King; ++t)
    if (SquareSet set = attackers & Board.pieceSets[colour][t]) return FirstSquare(set);
  return NoSquare;
}

// What `colour` wins by capturing on `to`, where a piece worth `standing`
// stands, each side going on only while it pays.
int Gain(int to, int colour, int standing) {
  const int capturer = Cheapest(to, colour);
  if (capturer == NoSquare) return 0;
  const int value = PieceValue[PieceOn[capturer]];
  Lift(capturer);
  // The zero is the choice to stop capturing. The capturer becomes the next piece to be taken, and
  // as each call lifts one piece, the recursion ends.
  return std::max(0, standing - Gain(to, colour ^ 1, value));
}

int SlowExchange(Move m) {
  const Position saved = Board;
  const int from = MoveFrom(m), to = MoveTo(m);
  const int us = (Board.colourSets[White] & SquareBit[from]) ? White : Black;
  int first, standing;
  // A promotion gains the new piece less the pawn, and the whole new piece is then at stake. For a
  // queen on a8 taken by a rook that is 1000 - 1100 = -100.
  if (PromoPiece(m)) {
    first = PieceValue[PromoPiece(m)] - 100;
    standing = PieceValue[PromoPiece(m)];
  } else if (m & EnPassantFlag) {
    // The target square is empty in an en passant capture, so the pawn's value cannot be read from
    // it.
    first = standing = 100;
  } else {
    first = PieceValue[PieceOn[to]];
    standing = PieceValue[PieceOn[from]];
  }
  Lift(from);
  // No zero bound here: the first move is already made, so the result may be negative.
  const int value = first - Gain(to, us ^ 1, standing);
  Board = saved;
  return value;
}

TEST(StaticExchange, AgreesWithSlowSwapOffAlongRandomGames) {
  EnsureBoardReady();
  int moves = 0, losing = 0, winning = 0;
  ForEachRandomPosition(
      17, {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
           "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
           "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
      30, 80, [&] {
        const Snapshot before = Snapshot::Take();
        for (Move m : MovesOfPly(1)) {
          const int value = StaticExchange(m);
          ASSERT_EQ(value, SlowExchange(m)) << MoveToCoord(m);
          ++moves;
          losing += value < 0;
          winning += value > 0;
        }
        // Also proves that SlowExchange put the board back.
        ASSERT_NO_FATAL_FAILURE(ExpectSame(Snapshot::Take(), before, "exchange"));
      });
  // Guards against a walk that passes by comparing too few moves or only balanced ones.
  EXPECT_GT(moves, 50000);
  EXPECT_GT(losing, 5000);
  EXPECT_GT(winning, 5000);
}

}  // namespace
