// Every term is written for both colours alike, so a position and its mirror
// image (ranks flipped, colours and side to move swapped) must score the
// same. Random legal games from varied starts supply the positions.
#include <gtest/gtest.h>

#include "eval/endings.h"
#include "eval_fixture.h"

namespace {

const std::vector<const char*> Starts = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
    "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
    "4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w - -",
    "r3k2r/pp3ppp/8/8/8/8/PP3PPP/R3K2R w KQkq -",
    "2b1k3/1p2p1p1/8/8/8/8/1P1P2P1/2B1K3 w - -",
    "4k3/pp3ppp/2n5/8/8/2B5/PP3PPP/4K3 w - -",
    "3qk3/ppp2ppp/8/8/8/8/PPP2PPP/3QK3 w - -",
    "8/8/8/4k3/8/8/4P3/4K3 w - -",
    "4k3/8/8/8/8/8/8/2B1KN2 w - -",
    "4k3/8/8/8/8/8/8/R3K3 w Q -",
    "6k1/5ppp/8/8/8/8/1B3PPP/6K1 w - -",
};

bool TwoQueensOfOneColour() {
  return CountSquares(Board.pieceSets[White][Queen]) > 1 || CountSquares(Board.pieceSets[Black][Queen]) > 1;
}

// Every per-colour term of the position, in the display's order, for colour c.
std::vector<int> TermsOf(int c) {
  PrepareTerms();
  ScoreKing(White);
  ScoreKing(Black);
  return {ScorePawns(c),          ScoreKing(c),          ScoreDevelopment(c),       ScoreQueens(c),
          ScoreRooks(c),          ScoreBishops(c),       ScoreKnights(c),           HungCount[c],
          TrappedBishopScore(c),  SeventhRankPairScore(c)};
}

TEST(EvalMirror, PositionAndMirrorImageScoreAlike) {
  const std::vector<std::string> positions = RandomGamePositions(Starts, 8, 160, 3, 20240601);
  ASSERT_GT(positions.size(), 2000u);
  int compared = 0, endings = 0, fullStage = 0;
  for (const std::string& fen : positions) {
    const std::string mirror = MirrorFen(fen);
    ASSERT_EQ(MirrorFen(mirror), fen);

    SetSearchRoot(fen.c_str());
    if (TwoQueensOfOneColour()) continue;
    const int score = EvaluatePosition(-32767, 32767);
    const long full = FullEvalCount;
    const std::vector<int> white = TermsOf(White), black = TermsOf(Black);

    SetSearchRoot(mirror.c_str());
    const int mirrorScore = EvaluatePosition(-32767, 32767);
    const std::vector<int> mirrorWhite = TermsOf(White), mirrorBlack = TermsOf(Black);

    ASSERT_EQ(white, mirrorBlack) << fen << "  mirror " << mirror;
    ASSERT_EQ(black, mirrorWhite) << fen << "  mirror " << mirror;
    ASSERT_EQ(score, mirrorScore) << fen << "  mirror " << mirror;
    ++compared;
    fullStage += full > 0;
    endings += Phase > 5;
  }
  // The walk must reach middle games as well as endings.
  EXPECT_GT(compared, 2000);
  EXPECT_GT(compared - endings, 1000);
  EXPECT_GT(endings, 1000);
  EXPECT_GT(fullStage, 1500);
}

}  // namespace
