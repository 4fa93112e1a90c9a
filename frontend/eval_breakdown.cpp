#include "frontend/eval_breakdown.h"

#include <cstdio>

#include "board/board.h"
#include "eval/evaluate.h"
#include "eval/king.h"
#include "eval/pawns.h"
#include "eval/pieces.h"

namespace {

int PhaseNow() { return 8 - (Board.materialTotal[White] + Board.materialTotal[Black]) / 1150; }

struct Terms {
  int pawns, knights, bishops, rooks, queens, king, development;
};

// The five terms computed after the pawns and kings, in the order the
// display has always computed them.
void ScorePieces(int c, Terms& t) {
  t.development = ScoreDevelopment(c);
  t.queens = ScoreQueens(c);
  t.rooks = ScoreRooks(c);
  t.bishops = ScoreBishops(c);
  t.knights = ScoreKnights(c);
}

}  // namespace

void ShowEvalBreakdown() {
  Phase = PhaseNow();
  BuildAttackSets();
  FindPinnedPieces();
  for (int c = White; c <= Black; ++c) HungCount[c] = CountHungPieces(c);
  for (int c = White; c <= Black; ++c) {
    const SquareSet* sets = Board.pieceSets[c];
    NonPawnSet[c] = sets[Knight] | sets[Bishop] | sets[Rook] | sets[Queen];
  }

  // The king terms read the weak pawns of both colours, the piece terms the
  // passed and weak pawns: pawns first, then kings, then the rest.
  Terms terms[2];
  terms[White].pawns = ScorePawns(White);
  terms[Black].pawns = ScorePawns(Black);
  terms[White].king = ScoreKing(White);
  terms[Black].king = ScoreKing(Black);

  ScorePieces(White, terms[White]);
  const Terms& w = terms[White];
  std::printf("White:  Mat:%4d/%4d  P:%d  N:%d  B:%d  R:%d  Q:%d  K:%d  Dev:%d  h:%d x:%d\n",
              Board.materialPieces[White], Board.materialTotal[White], w.pawns, w.knights, w.bishops, w.rooks,
              w.queens, w.king, w.development, HungCount[White], CaptureCount[White]);
  ScorePieces(Black, terms[Black]);
  const Terms& b = terms[Black];
  std::printf("Black:  Mat:%4d/%4d  P:%d  N:%d  B:%d  R:%d  Q:%d  K:%d  Dev:%d  h:%d x:%d\n",
              Board.materialPieces[Black], Board.materialTotal[Black], b.pawns, b.knights, b.bishops, b.rooks,
              b.queens, b.king, b.development, HungCount[Black], CaptureCount[Black]);

  std::printf("Phase: %d\t", PhaseNow());
  const int score = IsDrawnPosition() ? 0 : EvaluatePosition(-32767, 32767);
  std::printf("score = %d\n", score);
  std::printf("\n");
}
