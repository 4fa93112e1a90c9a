// The statistics of a match between two engines, as engine testers compute
// them: the score, the Elo difference it implies with a 95% margin, the
// likelihood of superiority, and the log-likelihood ratio of a sequential
// test that stops a match as soon as it has shown enough.
//
// Elo here is logistic: a score s means a difference of -400 log10(1/s - 1).
// The margin is the normal approximation of the mean score (its standard
// error from the observed variance) carried through that curve.
//
// Two ways to count. Trinomial counts games as wins, draws and losses, as if
// each game were independent. Pentanomial counts game pairs (an opening
// played once with each colour) by their score 0, 1/2, 1, 3/2 or 2: the two
// games of a pair are correlated by their opening, and counting pairs
// removes that from the variance, so an unbalanced opening does not blur the
// result. The pentanomial figures are the ones to trust; the trinomial ones
// are there for a match of unpaired games.
//
// The sequential test is the generalised SPRT: with the observed mean m and
// variance v of the score per unit (a game, or a pair with its score halved)
// over N units, the log-likelihood ratio of H1 (Elo = elo1) against H0
// (Elo = elo0) is approximately N (s1 - s0) (2m - s0 - s1) / (2v), s0 and s1
// being the scores those Elo differences mean. The test accepts H1 when the
// ratio reaches log((1 - beta) / alpha) and H0 when it falls to
// log(beta / (1 - alpha)).
#pragma once

#include <cmath>
#include <limits>

namespace elo {

// The logistic Elo difference of a score in (0, 1); infinite at the ends.
inline double EloFromScore(double score) {
  if (score <= 0) return -std::numeric_limits<double>::infinity();
  if (score >= 1) return std::numeric_limits<double>::infinity();
  return -400.0 * std::log10(1.0 / score - 1.0);
}

inline double ScoreFromElo(double elo) { return 1.0 / (1.0 + std::pow(10.0, -elo / 400.0)); }

inline constexpr double Z95 = 1.959963984540054;  // the two-sided 95% quantile of the normal law

struct Estimate {
  double score = 0.5;   // the mean score per game
  double elo = 0;       // the Elo difference it means
  double margin = 0;    // half the width of the 95% interval, in Elo
  double variance = 0;  // of the score per unit (game or pair)
  int units = 0;        // games or pairs counted
};

// The estimate from units of score values[i] counted counts[i] times.
template <int K>
Estimate EstimateFrom(const double (&values)[K], const long (&counts)[K]) {
  Estimate e;
  long n = 0;
  double sum = 0;
  for (int i = 0; i < K; ++i) n += counts[i], sum += counts[i] * values[i];
  e.units = static_cast<int>(n);
  if (n == 0) return e;
  e.score = sum / n;
  double squares = 0;
  for (int i = 0; i < K; ++i) squares += counts[i] * (values[i] - e.score) * (values[i] - e.score);
  e.variance = squares / n;
  e.elo = EloFromScore(e.score);
  const double spread = Z95 * std::sqrt(e.variance / n);
  const double low = EloFromScore(e.score - spread), high = EloFromScore(e.score + spread);
  // At a score of 0 or 1 (or an interval reaching them) the margin is
  // infinite; and units that all scored the same tell nothing of the spread.
  e.margin = std::isfinite(e.elo) && e.variance > 0 ? (high - low) / 2 : std::numeric_limits<double>::infinity();
  if (e.elo == 0) e.elo = 0;  // no minus sign on an even score
  return e;
}

// Games counted as wins, draws and losses of the first engine.
inline Estimate Trinomial(long wins, long draws, long losses) {
  static const double values[3] = {1.0, 0.5, 0.0};
  const long counts[3] = {wins, draws, losses};
  return EstimateFrom(values, counts);
}

// Pairs counted by their score: pairs[k] pairs scored k/2 of 2 points.
inline Estimate Pentanomial(const long (&pairs)[5]) {
  static const double values[5] = {0.0, 0.25, 0.5, 0.75, 1.0};
  return EstimateFrom(values, pairs);
}

// The likelihood of superiority: the probability that the first engine is
// the stronger, from its wins and losses (draws say nothing about it).
inline double LikelihoodOfSuperiority(long wins, long losses) {
  if (wins + losses == 0) return 0.5;
  return 0.5 * (1.0 + std::erf((wins - losses) / std::sqrt(2.0 * (wins + losses))));
}

// The generalised SPRT's log-likelihood ratio of Elo = elo1 against
// Elo = elo0 for an estimate; 0 while it has no variance to go by.
inline double LogLikelihoodRatio(const Estimate& e, double elo0, double elo1) {
  if (e.units == 0 || e.variance <= 0) return 0;
  const double s0 = ScoreFromElo(elo0), s1 = ScoreFromElo(elo1);
  return e.units * (s1 - s0) * (2 * e.score - s0 - s1) / (2 * e.variance);
}

struct SprtBounds {
  double lower, upper;
};

inline SprtBounds Bounds(double alpha, double beta) {
  return {std::log(beta / (1 - alpha)), std::log((1 - beta) / alpha)};
}

}  // namespace elo
