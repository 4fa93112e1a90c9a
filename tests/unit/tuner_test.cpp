// The tuner: it recovers a weight that the results of a small fixture
// determine exactly, it lowers the error of positions it never trained on,
// and the same data and settings give the same weights.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "eval/tapered_handset.h"
#include "eval_fixture.h"
#include "tools/tuner.h"

namespace {

// The result a position has when the evaluation with `truth` is right
// about it: the sigmoid of its score.
double ResultUnder(const std::vector<double>& truth, double scale) {
  TaperedTrace trace;
  EXPECT_TRUE(TraceTapered(trace));
  return 1.0 / (1.0 + std::pow(10.0, -scale * TracedScore(trace, truth.data()) / 400.0));
}

std::size_t KnightMg() { return 2 * PairIndex(HandSetWeights, HandSetWeights.material[1]); }

TEST(Tuner, RecoversTheKnightThatTheResultsSay) {
  // Knights more or fewer, with queens, rooks or only pawns beside them, so
  // that the middle-game and end-game values both show.
  const char* const Fens[] = {
      "r2qk2r/ppp2ppp/8/8/8/8/PPP2PPP/RN1QK2R w KQkq -", "4k3/ppp5/8/8/8/8/PPP5/1N2K3 w - -",
      "r3k3/pp3ppp/8/8/8/2N5/PP3PPP/R3K3 b - -",         "1n2k3/ppp5/8/8/8/8/PPP5/1N1NK3 w - -",
      "rn1qk3/ppp2ppp/8/8/8/8/PPP2PPP/R2QK3 w - -",      "4k3/1p3pp1/2n5/8/8/8/1P3PP1/4K3 b - -",
      "r1bqk3/pp3ppp/8/8/3N4/8/PP3PPP/R1BQK3 w - -",     "3rk3/pp4pp/8/8/5N2/8/PP4PP/3RK3 w - -",
  };
  std::vector<double> truth = FlatWeights(HandSetWeights);
  truth[KnightMg()] = 410;
  truth[KnightMg() + 1] = 250;
  TuneData data;
  for (const char* fen : Fens) {
    SetSearchRoot(fen);
    ASSERT_TRUE(AddCurrentPosition(data, ResultUnder(truth, 1.0))) << fen;
  }
  std::vector<double> weights = FlatWeights(HandSetWeights);
  TuneSettings settings;
  settings.threads = 2;
  settings.epochs = 4000;
  settings.rate = 0.5;
  settings.heldOutEvery = 0;
  settings.scale = 1.0;
  settings.tuned.assign(weights.size(), 0);
  settings.tuned[KnightMg()] = settings.tuned[KnightMg() + 1] = 1;
  const TuneReport report = Tune(data, weights, settings);
  EXPECT_NEAR(weights[KnightMg()], 410, 2.0);
  EXPECT_NEAR(weights[KnightMg() + 1], 250, 2.0);
  EXPECT_LT(report.trainAfter, 1e-6);
  EXPECT_GT(report.trainBefore, 1e-4);
}

TEST(Tuner, HeldOutErrorFallsAndTheFitRepeats) {
  // Games whose results come from an evaluation with other piece values,
  // drawn at random as wins and losses: noisy, as the results of real games.
  const std::vector<std::string> fens = RandomGamePositions(
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
       "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -"},
      60, 80, 2, 99);
  std::vector<double> truth = FlatWeights(HandSetWeights);
  const double factor[5] = {1.5, 0.7, 1.2, 0.8, 1.0};
  for (int t = 0; t < 5; ++t) {
    const std::size_t mg = 2 * PairIndex(HandSetWeights, HandSetWeights.material[t]);
    truth[mg] *= factor[t];
    truth[mg + 1] *= factor[t];
  }
  std::mt19937 random(5);
  std::uniform_real_distribution<double> uniform(0, 1);
  TuneData data;
  for (const std::string& fen : fens) {
    SetSearchRoot(fen.c_str());
    TaperedTrace trace;
    if (!TraceTapered(trace)) continue;
    AddCurrentPosition(data, uniform(random) < ResultUnder(truth, 1.0) ? 1.0 : 0.0);
  }
  ASSERT_GT(data.Size(), 2000u);

  TuneSettings settings;
  settings.threads = 3;
  settings.epochs = 60;
  settings.rate = 2.0;
  settings.heldOutEvery = 4;
  // The few thousand positions of a unit test would let six hundred free
  // weights learn their noise; the material pairs, where the truth differs,
  // are free here.
  settings.tuned.assign(truth.size(), 0);
  for (int t = 0; t < 5; ++t) {
    const std::size_t mg = 2 * PairIndex(HandSetWeights, HandSetWeights.material[t]);
    settings.tuned[mg] = settings.tuned[mg + 1] = 1;
  }
  std::vector<double> first = FlatWeights(HandSetWeights), second = first;
  const TuneReport report = Tune(data, first, settings);
  EXPECT_GT(report.scale, 0.1);
  EXPECT_LT(report.trainAfter, report.trainBefore);
  EXPECT_LT(report.heldOutAfter, report.heldOutBefore);
  Tune(data, second, settings);
  EXPECT_EQ(first, second);
}

TEST(Tuner, HeaderNamesEveryTerm) {
  const std::string text = WeightsHeader(FlatWeights(HandSetWeights), "a note");
  for (const char* name : {".tempo = {15, 8}", ".material = {{90, 110}, {320, 300}", ".pieceSquare = {", ".kingZoneAttack",
                           "// a note", "TunedWeights"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
}

}  // namespace
