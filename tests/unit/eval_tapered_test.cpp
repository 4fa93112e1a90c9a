// The tapered evaluation: its trace (what the tuner fits) gives the score
// the evaluation returns, a position and its mirror image score alike, the
// special endings are the classic ones, and material counts as it should.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eval/tapered.h"
#include "eval/tapered_weights.h"
#include "eval_fixture.h"

namespace {

const std::vector<const char*> Starts = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
    "2b1k3/1p2p1p1/8/8/8/8/1P1P2P1/2B1K3 w - -",
    "3qk3/ppp2ppp/8/8/8/8/PPP2PPP/3QK3 w - -",
    "6k1/5ppp/8/8/8/8/1B3PPP/6K1 w - -",
};

std::vector<double> WeightsAsDoubles(const TaperedWeights& w) {
  const TaperedPair* pairs = reinterpret_cast<const TaperedPair*>(&w);
  std::vector<double> flat;
  for (std::size_t i = 0; i < TaperedPairCount; ++i) {
    flat.push_back(pairs[i].mg);
    flat.push_back(pairs[i].eg);
  }
  return flat;
}

TEST(EvalTapered, TraceGivesTheEvaluationAndMirrorImagesScoreAlike) {
  const std::vector<std::string> positions = RandomGamePositions(Starts, 6, 120, 3, 77);
  ASSERT_GT(positions.size(), 800u);
  const std::vector<double> weights = WeightsAsDoubles(TunedWeights);
  int traced = 0;
  for (const std::string& fen : positions) {
    SetSearchRoot(fen.c_str());
    const int score = EvaluateTapered();
    TaperedTrace trace;
    if (TraceTapered(trace)) {
      ++traced;
      const double white = TracedScore(trace, weights.data());
      const double own = Board.sideToMove == White ? white : -white;
      // The evaluation divides in integers: at most a centipawn in the blend
      // and one more in the halving.
      EXPECT_LE(std::fabs(own - score), 2.0) << fen;
    }
    SetSearchRoot(MirrorFen(fen).c_str());
    EXPECT_EQ(EvaluateTapered(), score) << fen;
  }
  EXPECT_GT(traced, 700);
}

TEST(EvalTapered, SpecialEndingsAreTheClassicOnesAndMaterialCounts) {
  struct Case {
    const char* fen;
    bool classic;  // scored like the classic evaluation (the endings it knows)
  };
  for (const Case& c : {Case{"8/8/8/4k3/8/8/4P3/4K3 w - -", true}, Case{"4k3/8/8/8/8/8/8/R3K3 w Q -", true},
                        Case{"4k3/8/8/8/8/8/8/2B1KN2 w - -", true}}) {
    const int classic = FullEval(c.fen);
    EXPECT_EQ(EvaluateTapered(), classic) << c.fen;
  }
  // A lone knight cannot win; a knight more with pawns is a large lead.
  SetSearchRoot("4k3/8/8/8/8/8/8/4KN2 w - -");
  EXPECT_EQ(EvaluateTapered(), 0);
  SetSearchRoot("4k3/ppp5/8/8/8/8/PPP5/1N2K3 w - -");
  EXPECT_GT(EvaluateTapered(), 200);
  SetSearchRoot("4k3/ppp5/8/8/8/8/PPP5/1N2K3 b - -");
  EXPECT_LT(EvaluateTapered(), -200);
}

}  // namespace
