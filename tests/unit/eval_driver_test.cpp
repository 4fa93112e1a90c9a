// The evaluation driver: the draw rules, the adjustments made on the
// material balance after the positional terms, and the lazy exits.
#include <gtest/gtest.h>

#include "eval_fixture.h"

namespace {

// ------------------------------------------------------------ draw rules
struct DrawCase {
  const char* name;
  const char* fen;
  int pliesSinceIrreversible;
  bool drawn;
};

const DrawCase DrawCases[] = {
    {"fifty moves, 101 plies", "r3k3/pppq4/8/8/8/8/PPPQ4/R3K3 w - -", 101, true},
    {"fifty moves, 100 plies", "r3k3/pppq4/8/8/8/8/PPPQ4/R3K3 w - -", 100, false},
    {"two knights, five plies after the capture", "7k/8/8/8/8/8/8/1N2K1N1 w - -", 5, true},
    {"two knights, four plies after the capture", "7k/8/8/8/8/8/8/1N2K1N1 w - -", 4, false},
    {"bare kings", "7k/8/8/8/8/8/8/4K3 w - -", 5, true},
    {"a lone knight", "7k/8/8/8/8/8/8/4KN2 w - -", 5, true},
    {"two knights against a knight", "6nk/8/8/8/8/8/8/1N2K1N1 w - -", 5, true},
    {"two bishops on one colour", "7k/8/8/8/8/4B3/8/2B1K3 w - -", 5, true},
    {"two bishops on both colours", "7k/8/8/8/8/8/8/2B1KB2 w - -", 5, false},
    {"two black bishops on both colours", "2b1kb2/8/8/8/8/8/8/4K3 w - -", 5, false},
    {"two black bishops on one colour", "4k3/8/8/8/8/8/8/b1b1K3 w - -", 5, true},
    {"same-coloured bishops against a knight", "6nk/8/8/8/8/4B3/8/2B1K3 w - -", 5, true},
    {"bishop and knight", "7k/8/8/8/8/8/8/2B1KN2 w - -", 5, false},
    {"rook against bishop", "6bk/8/8/8/8/8/8/R3K3 w - -", 5, false},
    {"a pawn on the board", "7k/8/8/8/8/8/P7/4K3 w - -", 5, false},
};

TEST(IsDrawnPosition, FiftyMovesAndInsufficientMaterial) {
  for (const DrawCase& c : DrawCases) {
    SetSearchRoot(c.fen);
    LastIrreversible = 3;
    HistoryTop = 3 + c.pliesSinceIrreversible;
    EXPECT_EQ(IsDrawnPosition(), c.drawn) << c.name;
    ResetHistory();
  }
}

// ------------------------------------------------------------ trade-down
// The same position evaluated as if the search had started with `extraMen`
// more pieces and `extraPawns` more pawns on the board.
int EvalWithRootExtras(const char* fen, int extraMen, int extraPawns) {
  SetSearchRoot(fen);
  RootPieceCount = static_cast<std::int16_t>(RootPieceCount + extraMen);
  RootPawnCount = static_cast<std::int16_t>(RootPawnCount + extraPawns);
  return EvaluatePosition(-32767, 32767);
}

// White is a rook up. The two kings are counted in RootPieceCount but not
// among the pieces, so even with nothing traded the side ahead gains 8.
constexpr const char* RookUp = "r3k3/ppp2ppp/2n5/8/8/2N5/PPP2PPP/R3K2R w - -";
constexpr const char* RookUpBlackToMove = "r3k3/ppp2ppp/2n5/8/8/2N5/PPP2PPP/R3K2R b - -";

TEST(TradeDown, TheSideAheadWantsPiecesOffAndPawnsOn) {
  const int nothingTraded = EvalWithRootExtras(RookUp, 0, 0);
  const int kingsOnlyCounted = EvalWithRootExtras(RookUp, -2, 0);  // no constant part
  EXPECT_EQ(nothingTraded - kingsOnlyCounted, 8);
  EXPECT_EQ(EvalWithRootExtras(RookUp, 2, 0) - kingsOnlyCounted, 16);  // one piece of each colour traded
  EXPECT_EQ(EvalWithRootExtras(RookUp, 0, 2) - nothingTraded, -16);    // two pawns traded
  // The side to move behind loses what the side ahead gains.
  EXPECT_EQ(EvalWithRootExtras(RookUpBlackToMove, 2, 0) - EvalWithRootExtras(RookUpBlackToMove, 0, 0), -8);
}

TEST(TradeDown, NotForAPawnAhead) {
  constexpr const char* PawnUp = "r3k3/ppp2ppp/2n5/8/8/2N5/PPP2PPP/R3K3 w - -";
  EXPECT_EQ(EvalWithRootExtras(PawnUp, 4, 0), EvalWithRootExtras(PawnUp, 0, 0));
}

// Bishops of opposite colours halve the score in the ending: a change of the
// score before the halving by 8 (one more pair of pieces at the root) shows as 4.
TEST(OppositeBishops, HalveTheScoreInTheEnding) {
  constexpr const char* Opposite = "6k1/5ppp/8/2b5/2B5/8/PP3PPP/6K1 w - -";  // c4 light, c5 dark
  constexpr const char* SameColour = "6k1/5ppp/4b3/8/2B5/8/PP3PPP/6K1 w - -";  // c4 and e6 light
  EXPECT_EQ(EvalWithRootExtras(Opposite, 2, 0) - EvalWithRootExtras(Opposite, 0, 0), 4);
  EXPECT_EQ(EvalWithRootExtras(SameColour, 2, 0) - EvalWithRootExtras(SameColour, 0, 0), 8);
  // Not with other pieces beside the bishops.
  constexpr const char* WithRooks = "r5k1/5ppp/8/2b5/2B5/8/PP3PPP/R5K1 w - -";
  EXPECT_EQ(EvalWithRootExtras(WithRooks, 2, 0) - EvalWithRootExtras(WithRooks, 0, 0), 8);
}

// ------------------------------------------------- insufficient material
TEST(InsufficientMaterial, NoWinWithoutAPawnAndEnoughPieces) {
  struct Case {
    const char* fen;
    bool zero;
  };
  const Case cases[] = {
      {"4k3/8/8/p7/3N4/8/8/4K3 w - -", true},   // the knight's side is ahead
      {"4k3/8/8/p7/3N4/8/8/4K3 b - -", true},   // the same from Black's side
      {"4k3/8/8/p7/3R4/8/8/4K3 w - -", false},  // a rook can mate
      {"4k3/8/8/p7/8/8/8/1N2KN2 w - -", true},  // two knights cannot force it
      {"4k3/ppp5/8/8/8/8/8/4KN2 w - -", false}, // the pawns' side is ahead and has pawns
  };
  for (const Case& c : cases) {
    const int score = FullEval(c.fen);
    if (c.zero) EXPECT_EQ(score, 0) << c.fen;
    else EXPECT_NE(score, 0) << c.fen;
  }
}

// ------------------------------------------------------------ lazy exits
constexpr const char* Middlegame = "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/2N2N2/PPPP1PPP/R1BQK2R w KQkq -";

TEST(LazyExits, MaterialFarOutsideTheWindowSkipsBothStages) {
  SetSearchRoot(RookUp);
  // balance 550 - MaxPosnScore 150 is above beta: the score is the balance
  // with the trade-down bonus, and no general term runs.
  EXPECT_EQ(EvaluatePosition(-100, 0), 550 + 8);
  EXPECT_EQ(EvalCount, 1);
  EXPECT_EQ(FullEvalCount, 0);
}

TEST(LazyExits, FirstStageFarOutsideTheWindowSkipsTheSecond) {
  SetSearchRoot(Middlegame);
  MaxPosnScore[White] = 10000;  // the first exit cannot fire
  const int score = EvaluatePosition(5000, 5001);
  EXPECT_LT(score, 5000);
  EXPECT_EQ(EvalCount, 1);
  EXPECT_EQ(FullEvalCount, 0);
}

TEST(LazyExits, FullEvaluationsRaiseTheMarginsOfTheSideToMove) {
  // White to move, a queen up and well placed: the positional total exceeds
  // the starting margin of 150.
  SetSearchRoot("6k1/5ppp/8/8/3Q4/8/5PPP/R5K1 w - -");
  const int score = EvaluatePosition(-32767, 32767);
  EXPECT_EQ(FullEvalCount, 1);
  const int positional = score - (1650 + 8);
  EXPECT_GT(positional, 150);
  EXPECT_EQ(MaxPosnScore[White], positional);
  EXPECT_GE(Lazy[White], 150);
  EXPECT_EQ(MaxPosnScore[Black], 150);  // only the side to move learns
  EXPECT_EQ(Lazy[Black], 150);
}

// ------------------------------------------------------------ phase
TEST(Phase, SetByEveryGeneralEvaluation) {
  SetSearchRoot(RookUp);
  Phase = 99;
  EvaluatePosition(-32767, 32767);
  EXPECT_EQ(Phase, 5);  // 8 - 3550 / 1150
}

// More material than at the start (promotions) gives a phase below 0; the
// king's safety then counts as in the fullest middle game, 7/8 as at phase 0.
TEST(Phase, BelowZeroAfterPromotions) {
  SetSearchRoot("qqqqk3/pppppppp/8/8/8/8/PPPPPPPP/QQQQK3 w - -");
  EXPECT_EQ(EvaluatePosition(-32767, 32767), 0);  // symmetric
  EXPECT_EQ(Phase, -1);                           // 8 - 10400 / 1150
  // (-18 + 7 * 16) / 6 = 15 on e1, +5 for the three shield pawns, then 7/8.
  EXPECT_EQ(ScoreKing(White), 17);
}

}  // namespace
