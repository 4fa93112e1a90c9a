// The arithmetic and the referee of the match tool: Elo, margins, LOS and
// the sequential test on counts worked out by hand; the openings read from a
// small PGN file; the positions in which no one can ever mate.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "bench/elo/game.h"
#include "bench/elo/openings.h"
#include "bench/elo/stats.h"
#include "board_fixture.h"
#include "fresh_directory.h"

namespace {

using namespace elo;

TEST(EloStats, EloAndScoreAreInverse) {
  struct Case {
    double score, elo;
  };
  // 400 log10(s / (1 - s)): 3 to 1 is 400 log10 3, 9 to 1 is 400 log10 9.
  const Case cases[] = {{0.5, 0}, {0.75, 190.849}, {0.25, -190.849}, {0.9, 381.697}};
  for (const Case& c : cases) {
    EXPECT_NEAR(EloFromScore(c.score), c.elo, 1e-3) << c.score;
    EXPECT_NEAR(ScoreFromElo(c.elo), c.score, 1e-6) << c.elo;
  }
  EXPECT_TRUE(std::isinf(EloFromScore(1)));
  EXPECT_TRUE(std::isinf(EloFromScore(0)));
}

TEST(EloStats, TrinomialEstimate) {
  // 120 wins, 200 draws, 80 losses: 220 of 400, a score of 0.55. Variance per
  // game (120 * 0.45^2 + 200 * 0.05^2 + 80 * 0.55^2) / 400 = 0.1225, standard
  // error 0.0175, so the interval is 0.55 -/+ 0.0343, Elo 10.75 to 59.0.
  const Estimate e = Trinomial(120, 200, 80);
  EXPECT_EQ(e.units, 400);
  EXPECT_DOUBLE_EQ(e.score, 0.55);
  EXPECT_NEAR(e.variance, 0.1225, 1e-12);
  EXPECT_NEAR(e.elo, 34.860, 1e-3);
  EXPECT_NEAR(e.margin, 24.114, 1e-3);
}

TEST(EloStats, PentanomialEstimate) {
  // 200 pairs: 10 lost both, 40 scored a half, 90 one point, 50 one and a
  // half, 10 both. Mean 102.5 / 200 = 0.5125 per game, variance per pair
  // (with the pair's score halved) 0.05297.
  const long pairs[5] = {10, 40, 90, 50, 10};
  const Estimate e = Pentanomial(pairs);
  EXPECT_EQ(e.units, 200);
  EXPECT_DOUBLE_EQ(e.score, 0.5125);
  EXPECT_NEAR(e.variance, 0.0529688, 1e-6);
  EXPECT_NEAR(e.elo, 8.688, 1e-3);
  EXPECT_NEAR(e.margin, 22.208, 1e-3);
}

TEST(EloStats, MarginIsInfiniteWithoutSpread) {
  EXPECT_TRUE(std::isinf(Trinomial(5, 0, 0).margin));
  const long allWon[5] = {0, 0, 0, 0, 3};
  EXPECT_TRUE(std::isinf(Pentanomial(allWon).margin));
  const long allEven[5] = {0, 0, 4, 0, 0};
  EXPECT_TRUE(std::isinf(Pentanomial(allEven).margin));
}

TEST(EloStats, LikelihoodOfSuperiority) {
  EXPECT_DOUBLE_EQ(LikelihoodOfSuperiority(0, 0), 0.5);
  EXPECT_DOUBLE_EQ(LikelihoodOfSuperiority(37, 37), 0.5);
  // 40 more wins than losses over 200 decisive games: 2 sigma.
  EXPECT_NEAR(LikelihoodOfSuperiority(120, 80), 0.997661, 1e-6);
  EXPECT_NEAR(LikelihoodOfSuperiority(80, 120), 1 - 0.997661, 1e-6);
}

TEST(EloStats, SequentialTest) {
  const SprtBounds b = Bounds(0.05, 0.05);
  EXPECT_NEAR(b.lower, -2.944439, 1e-6);
  EXPECT_NEAR(b.upper, 2.944439, 1e-6);
  // 470 pairs scoring 0.5266 a game (+18.5 Elo): not yet enough for
  // [0, 5], more than enough to tell it from -5.
  const long pairs[5] = {5, 60, 300, 90, 15};
  const Estimate e = Pentanomial(pairs);
  EXPECT_NEAR(LogLikelihoodRatio(e, 0, 5), 2.6030, 1e-4);
  EXPECT_NEAR(LogLikelihoodRatio(e, -5, 0), 3.4174, 1e-4);
  // The mirrored counts against the mirrored hypotheses say the same.
  const long mirrored[5] = {15, 90, 300, 60, 5};
  EXPECT_NEAR(LogLikelihoodRatio(Pentanomial(mirrored), -5, 0), -2.6030, 1e-4);
  // An even score leans to neither side of [-5, 5]; no variance, no test.
  const long even[5] = {10, 20, 40, 20, 10};
  EXPECT_NEAR(LogLikelihoodRatio(Pentanomial(even), -5, 5), 0, 1e-12);
  const long allDrawn[5] = {0, 0, 50, 0, 0};
  EXPECT_EQ(LogLikelihoodRatio(Pentanomial(allDrawn), 0, 5), 0);
}

TEST(EloOpenings, SanSpellingsMeet) {
  EXPECT_EQ(PlainSan("Nf3!?"), "Nf3");
  EXPECT_EQ(PlainSan("0-0-0+"), "O-O-O");
  EXPECT_EQ(PlainSan("e8Q#"), "e8=Q");
  EXPECT_EQ(PlainSan("exd1N"), "exd1=N");
  EXPECT_EQ(PlainSan("Qh4#"), "Qh4");
}

TEST(EloOpenings, ReadsTheFirstPliesOfEachDistinctGame) {
  EnsureBoardReady();
  FreshDirectory dir;
  dir.Enter("elo_openings");
  {
    std::ofstream pgn("games.pgn");
    pgn << "[Event \"a\"]\n[White \"x\"]\n\n"
           "1. e4 e5 2. Nf3 {a comment\nover two lines} Nc6 (2... d6 3. d4) 3. Bc4 $1 Bc5 4. 0-0 Nf6 1-0\n\n"
           "[Event \"the same seven plies\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O d6 5. c3 0-1\n\n"
           "[Event \"set up\"]\n[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\n\n"
           "1. e4 Kd7 2. e5 Ke6 3. Kd2 Kxe5 4. Kd3 1/2-1/2\n\n"
           "[Event \"numbers glued\"]\n\n1.d4 d5 2.c4 dxc4 3.e4 b5 4.a4 c6 *\n\n"
           "[Event \"too short\"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n\n"
           "[Event \"an impossible move\"]\n\n1. e4 e5 2. Ke3 Nc6 3. Nf3 Nf6 4. Bc4 Bc5 *\n";
  }
  const std::vector<Line> lines = ReadPgnOpenings("games.pgn", 7);
  const std::vector<Line> expected = {{"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5", "e1g1"},
                                      {"d2d4", "d7d5", "c2c4", "d5c4", "e2e4", "b7b5", "a2a4"}};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(ReadPgnOpenings("no such file.pgn", 7).empty());
  dir.Leave();
}

TEST(EloOpenings, ShuffleIsAPermutationFixedByTheSeed) {
  std::vector<Line> lines;
  for (int i = 0; i < 20; ++i) lines.push_back({std::to_string(i)});
  std::vector<Line> a = lines, b = lines, c = lines;
  Shuffle(a, 7);
  Shuffle(b, 7);
  Shuffle(c, 8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_NE(a, lines);
  std::sort(a.begin(), a.end());
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(a, lines);
}

TEST(EloReferee, PositionsWhereNoOneCanMate) {
  struct Case {
    const char* fen;
    bool dead;
  };
  const Case cases[] = {
      {"8/8/4k3/8/8/3K4/8/8 w - - 0 1", true},      // bare kings
      {"8/8/4k3/8/8/3K4/5B2/8 w - - 0 1", true},    // one bishop
      {"8/8/4k3/8/8/3K4/5n2/8 w - - 0 1", true},    // one knight
      {"8/2b5/4k3/8/8/3K4/5B2/8 w - - 0 1", true},  // bishops on squares of one colour
      {"8/3b4/4k3/8/8/3K4/5B2/8 w - - 0 1", false}, // on both colours: a mate can be helped
      {"8/8/4k3/8/8/3K4/5NN1/8 w - - 0 1", false},  // two knights can mate a helping king
      {"8/8/4k3/8/8/3K4/5N2/6n1 w - - 0 1", false},
      {"8/8/4k3/8/8/3K4/5R2/8 w - - 0 1", false},
      {"8/8/4k3/8/8/3K4/5P2/8 w - - 0 1", false},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SetPosition(c.fen), 0) << c.fen;
    EXPECT_EQ(NoMatePossible(), c.dead) << c.fen;
  }
}

}  // namespace
