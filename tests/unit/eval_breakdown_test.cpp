// The term-by-term display of "show eval" / "show score".
#include <gtest/gtest.h>

#include "eval_fixture.h"
#include "frontend/eval_breakdown.h"

namespace {

std::string Breakdown() {
  testing::internal::CaptureStdout();
  ShowEvalBreakdown();
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

TEST(EvalBreakdown, StartPosition) {
  SetStartPosition();
  StartSearchHere();
  // Pawns 10 by placement; knights 18 of mobility less 13 on the edge each;
  // bishops 9 and 10 plus 18 for the pair; rooks 8 and 9; queen 5 squares
  // all near its king; king 16 on e1 plus two shields of +5; four minor
  // pieces at home and the king not yet castled.
  const char* expected =
      "White:  Mat:3600/4400  P:10  N:10  B:37  R:17  Q:25  K:26  Dev:-40  h:0 x:0\n"
      "Black:  Mat:3600/4400  P:10  N:10  B:37  R:17  Q:25  K:26  Dev:-40  h:0 x:0\n"
      "Phase: 1\tscore = 0\n"
      "\n";
  EXPECT_EQ(Breakdown(), expected);
}

TEST(EvalBreakdown, HungPiecesCapturesAndTheSideToMove) {
  // After 1.e4 d5 2.exd5: Black's queen may take back; White has made one
  // capture. The pawn on d5 is attacked and undefended.
  SetStartPosition();
  StartSearchHere();
  for (const char* text : {"e2e4", "d7d5", "e4d5"}) {
    Move m = MakeMove(Sq(text), Sq(text + 2));
    PlayMove(Board.sideToMove, &m);
  }
  const std::string shown = Breakdown();
  EXPECT_NE(shown.find("White:  Mat:3600/4400"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Black:  Mat:3600/4300"), std::string::npos) << shown;
  EXPECT_NE(shown.find("h:0 x:1\nBlack"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Phase: 1\tscore = "), std::string::npos) << shown;
  // The score is the full-window evaluation for Black, the side to move.
  const int score = EvaluatePosition(-32767, 32767);
  EXPECT_NE(shown.find("score = " + std::to_string(score) + "\n\n"), std::string::npos) << shown;
  EXPECT_LT(score, 0);
}

TEST(EvalBreakdown, ADrawnPositionScoresZero) {
  SetSearchRoot("7k/8/8/8/8/8/8/1N2K1N1 w - -");
  LastIrreversible = 0;
  HistoryTop = 5;  // five plies since the last capture
  const std::string shown = Breakdown();
  ResetHistory();
  EXPECT_NE(shown.find("Mat: 700/ 700"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Phase: 8\tscore = 0\n"), std::string::npos) << shown;
}

}  // namespace
