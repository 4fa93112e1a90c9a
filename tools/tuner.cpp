/*
 * Fits the weights of the tapered evaluation to positions with known results and writes them out
 * as a C++ header. LoadTuneFile turns text lines into board positions, and AddCurrentPosition
 * stores each one as the weight pairs it uses, its phase and its flags, so scoring it under new
 * weights needs no board. Tune first settles the scale from score to expected result, then moves
 * the weights down the gradient of the squared error. All steps share one flat weight vector, with
 * pair i's middlegame value at 2i and its endgame value at 2i + 1.
 */
#include "tools/tuner.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "board/board.h"
#include "notation/epd.h"

namespace {

constexpr double Ln10 = 2.302585092994046;
constexpr std::size_t BlockSize = 64;

// Whole blocks of consecutive positions are held out, so neighbours in the file mostly land in the
// same part. With heldOutEvery 5, positions 0 to 63 are held out, 64 to 319 train, and 320 to 383
// are held out again. Zero or less holds out nothing.
bool IsHeldOut(std::size_t i, const TuneSettings& s) {
  return s.heldOutEvery > 0 && (i / BlockSize) % static_cast<std::size_t>(s.heldOutEvery) == 0;
}

// The expected result for White, between 0 and 1. Score 0 gives 0.5; at scale 1 a score of 400
// gives 1 / 1.1, about 0.91.
double Sigmoid(double score, double scale) { return 1.0 / (1.0 + std::pow(10.0, -scale * score / 400.0)); }

// The score of position i in White's view, and the factor by which the
// blended sum reaches it (0 when a side that cannot win is ahead).
double ScoreOf(const TuneData& d, std::size_t i, const std::vector<double>& w, double& factor) {
  double mg = 0, eg = 0;
  // Position i owns the uses from first[i] up to but not including first[i + 1], which is why
  // `first` has one entry more than there are positions.
  for (std::uint32_t k = d.first[i]; k < d.first[i + 1]; ++k) {
    const TuneData::Use u = d.uses[k];
    mg += u.count * w[2 * u.index];
    eg += u.count * w[2 * u.index + 1];
  }
  const double ph = d.phase[i];
  // A mg of 40 and an eg of 20 at half the maximum phase give 30; the full phase counts mg alone.
  double score = (mg * ph + eg * (TaperedPhaseMax - ph)) / TaperedPhaseMax;
  factor = (d.flags[i] & TuneData::HalvedFlag) ? 0.5 : 1.0;
  score *= factor;
  if ((score > 0 && !(d.flags[i] & TuneData::WhiteCanWin)) || (score < 0 && !(d.flags[i] & TuneData::BlackCanWin))) {
    factor = 0;
    score = 0;
  }
  return score;
}

// Runs body(thread, begin, end) over fixed slices of the positions, one
// thread each.
template <typename Body>
void InSlices(std::size_t n, int threads, Body body) {
  if (threads < 1) threads = 1;
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    // The slices meet without gap or overlap even when n does not divide evenly: 10 positions on 4
    // threads give 0-2, 2-5, 5-7 and 7-10, each end excluded.
    const std::size_t begin = n * static_cast<std::size_t>(t) / static_cast<std::size_t>(threads);
    const std::size_t end = n * static_cast<std::size_t>(t + 1) / static_cast<std::size_t>(threads);
    // The loop's values are copied because they change or end before the thread may read them;
    // `body` can go by reference since every thread is joined before the return.
    pool.emplace_back([=, &body] { body(t, begin, end); });
  }
  for (std::thread& th : pool) th.join();
}

// The gradient of the training error (mean square over the training part).
void Gradient(const TuneData& d, const std::vector<double>& w, double scale, const TuneSettings& s,
              std::vector<double>& gradient) {
  const int threads = s.threads < 1 ? 1 : s.threads;
  // Each thread adds into a vector of its own, so the inner loop needs no lock; the parts are
  // summed after the join.
  std::vector<std::vector<double>> parts(static_cast<std::size_t>(threads), std::vector<double>(w.size(), 0.0));
  std::vector<std::size_t> counts(static_cast<std::size_t>(threads), 0);
  InSlices(d.Size(), threads, [&](int t, std::size_t begin, std::size_t end) {
    std::vector<double>& g = parts[static_cast<std::size_t>(t)];
    std::size_t count = 0;
    for (std::size_t i = begin; i < end; ++i) {
      if (IsHeldOut(i, s)) continue;
      ++count;
      double factor;
      const double score = ScoreOf(d, i, w, factor);
      // The score is fixed at 0 here, so small weight changes do not move the error. The position
      // is already counted, which keeps the divisor the same as in TuneError.
      if (factor == 0) continue;
      const double p = Sigmoid(score, scale);
      // The chain rule: 2(p - result) from the square, p(1 - p) ln 10 scale / 400 from the
      // sigmoid, then the halving factor. For a White win at score 0 and scale 1 this is 2 * -0.5
      // * 0.25 * 2.3026 / 400, about -0.0014; being negative, it makes the descent raise what
      // counts for White.
      const double dScore = 2.0 * (p - d.result[i]) * p * (1.0 - p) * Ln10 * scale / 400.0 * factor;
      const double ph = d.phase[i];
      const double dMg = dScore * ph / TaperedPhaseMax, dEg = dScore * (TaperedPhaseMax - ph) / TaperedPhaseMax;
      for (std::uint32_t k = d.first[i]; k < d.first[i + 1]; ++k) {
        const TuneData::Use u = d.uses[k];
        g[2 * u.index] += u.count * dMg;
        g[2 * u.index + 1] += u.count * dEg;
      }
    }
    counts[static_cast<std::size_t>(t)] = count;
  });
  std::size_t total = 0;
  for (std::size_t c : counts) total += c;
  gradient.assign(w.size(), 0.0);
  for (const std::vector<double>& g : parts)
    for (std::size_t j = 0; j < w.size(); ++j) gradient[j] += g[j];
  if (total > 0)
    for (double& g : gradient) g /= static_cast<double>(total);
}

}  // namespace

// Works on the global board and leaves its history fields reset. A failed trace returns before
// anything is appended, so the per-position arrays stay equally long.
bool AddCurrentPosition(TuneData& data, double whiteResult) {
  // A position read from text has no history: the draw rules of the
  // search's own line do not apply.
  HistoryTop = -1;
  LastIrreversible = 0;
  TaperedTrace trace;
  if (!TraceTapered(trace)) return false;
  // The leading 0 is the first position's start; each position then appends its end. Positions
  // with 3 and 5 uses give 0, 3, 8.
  if (data.first.empty()) data.first.push_back(0);
  for (std::size_t i = 0; i < TaperedPairCount; ++i)
    if (trace.uses[i]) data.uses.push_back({static_cast<std::uint16_t>(i), trace.uses[i]});
  data.first.push_back(static_cast<std::uint32_t>(data.uses.size()));
  data.phase.push_back(static_cast<std::uint8_t>(trace.phase));
  data.flags.push_back(static_cast<std::uint8_t>((trace.halved ? TuneData::HalvedFlag : 0) |
                                                 (trace.canWin[White] ? TuneData::WhiteCanWin : 0) |
                                                 (trace.canWin[Black] ? TuneData::BlackCanWin : 0)));
  data.result.push_back(static_cast<float>(whiteResult));
  return true;
}

// Appends to `data` and returns the lines read, skipped ones included; 0 also means the file could
// not be opened.
std::size_t LoadTuneFile(const char* path, TuneData& data) {
  std::FILE* file = std::fopen(path, "r");
  if (file == nullptr) return 0;
  char line[256];
  std::size_t lines = 0;
  while (std::fgets(line, sizeof line, file)) {
    ++lines;
    char* bar = std::strchr(line, '|');
    if (bar == nullptr) {
      ++data.skipped;
      continue;
    }
    *bar = '\0';
    const double result = std::strtod(bar + 1, nullptr);
    // The order matters: ReadEpdLine sets up the board that AddCurrentPosition then traces.
    if (ReadEpdLine(line) != 0 || !AddCurrentPosition(data, result)) ++data.skipped;
  }
  std::fclose(file);
  return lines;
}

// Reads the struct as a plain array of pairs, so TaperedWeights must hold nothing but TaperedPair
// values. Pair 3 lands at 6 and 7.
std::vector<double> FlatWeights(const TaperedWeights& weights) {
  const TaperedPair* pairs = reinterpret_cast<const TaperedPair*>(&weights);
  std::vector<double> flat;
  for (std::size_t i = 0; i < TaperedPairCount; ++i) {
    flat.push_back(pairs[i].mg);
    flat.push_back(pairs[i].eg);
  }
  return flat;
}

// Mean squared error over one part only, the held-out or the training positions; an empty part
// gives 0.
double TuneError(const TuneData& data, const std::vector<double>& weights, double scale, bool heldOut,
                 const TuneSettings& settings) {
  const int threads = settings.threads < 1 ? 1 : settings.threads;
  std::vector<double> sums(static_cast<std::size_t>(threads), 0.0);
  std::vector<std::size_t> counts(static_cast<std::size_t>(threads), 0);
  InSlices(data.Size(), threads, [&](int t, std::size_t begin, std::size_t end) {
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = begin; i < end; ++i) {
      if (IsHeldOut(i, settings) != heldOut) continue;
      double factor;
      const double e = data.result[i] - Sigmoid(ScoreOf(data, i, weights, factor), scale);
      sum += e * e;
      ++count;
    }
    sums[static_cast<std::size_t>(t)] = sum;
    counts[static_cast<std::size_t>(t)] = count;
  });
  double sum = 0;
  std::size_t count = 0;
  for (int t = 0; t < threads; ++t) {
    sum += sums[static_cast<std::size_t>(t)];
    count += counts[static_cast<std::size_t>(t)];
  }
  return count ? sum / static_cast<double>(count) : 0.0;
}

double FitScale(const TuneData& data, const std::vector<double>& weights, const TuneSettings& settings) {
  // The error is unimodal in the scale: a golden-section search.
  double lo = 0.05, hi = 5.0;
  // With this ratio, about 0.618, one inner point of the old bracket is also an inner point of the
  // new one, so each step needs just one new pass over the data. The first points are about 1.94
  // and 3.11.
  const double g = (std::sqrt(5.0) - 1) / 2;
  double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
  double ea = TuneError(data, weights, a, false, settings), eb = TuneError(data, weights, b, false, settings);
  for (int i = 0; i < 60; ++i) {
    // The minimum lies below b, so b becomes the upper end and the old a, with its error, serves
    // as the new b.
    if (ea < eb) {
      hi = b;
      b = a;
      eb = ea;
      a = hi - g * (hi - lo);
      ea = TuneError(data, weights, a, false, settings);
    } else {
      lo = a;
      a = b;
      ea = eb;
      b = lo + g * (hi - lo);
      eb = TuneError(data, weights, b, false, settings);
    }
  }
  return (lo + hi) / 2;
}

TuneReport Tune(const TuneData& data, std::vector<double>& weights, const TuneSettings& settings) {
  TuneReport report;
  for (std::size_t i = 0; i < data.Size(); ++i) ++(IsHeldOut(i, settings) ? report.heldOutPositions : report.trainPositions);
  // The scale is settled once, with the starting weights, and kept for the whole run, so the
  // errors before and after can be compared.
  report.scale = settings.scale > 0 ? settings.scale : FitScale(data, weights, settings);
  report.trainBefore = TuneError(data, weights, report.scale, false, settings);
  report.heldOutBefore = TuneError(data, weights, report.scale, true, settings);
  if (settings.log)
    std::fprintf(settings.log, "scale %.4f  error: training %.6f  held out %.6f  (%zu + %zu positions)\n", report.scale,
                 report.trainBefore, report.heldOutBefore, report.trainPositions, report.heldOutPositions);

  // Adam: each weight's step follows its own running mean of the gradient,
  // divided by the running root mean square, so weights used rarely and
  // often alike move at about `rate` centipawns a step.
  std::vector<char> tuned(weights.size(), 1);
  // A given mask replaces the default and needs one entry per flat weight, two for each pair.
  if (!settings.tuned.empty()) tuned = settings.tuned;
  if (settings.minPositions > 0) {
    std::vector<int> positions(TaperedPairCount, 0);
    // A position lists a pair at most once, so this counts positions, not occurrences; held-out
    // positions count too.
    for (const TuneData::Use& u : data.uses) ++positions[u.index];
    for (std::size_t i = 0; i < TaperedPairCount; ++i)
      if (positions[i] < settings.minPositions) tuned[2 * i] = tuned[2 * i + 1] = 0;
  }
  const std::vector<double> start = weights;
  constexpr double Beta1 = 0.9, Beta2 = 0.999, Epsilon = 1e-8;
  std::vector<double> m(weights.size(), 0.0), v(weights.size(), 0.0), gradient;
  double b1 = 1, b2 = 1;
  for (int epoch = 1; epoch <= settings.epochs; ++epoch) {
    // The whole training part is evaluated before any weight moves, so all steps of an epoch start
    // from the same weights.
    Gradient(data, weights, report.scale, settings, gradient);
    b1 *= Beta1;
    b2 *= Beta2;
    for (std::size_t j = 0; j < weights.size(); ++j) {
      if (!tuned[j]) continue;
      // The derivative of pull * (weight - start)² / number of weights, which draws each weight
      // back towards its starting value.
      gradient[j] += 2 * settings.pull * (weights[j] - start[j]) / static_cast<double>(weights.size());
      m[j] = Beta1 * m[j] + (1 - Beta1) * gradient[j];
      v[j] = Beta2 * v[j] + (1 - Beta2) * gradient[j] * gradient[j];
      // Both means start at 0 and would be too small early on. In epoch 1, m is 0.1 times the
      // gradient and 1 - b1 is 0.1, so mHat is the gradient itself and the step is about `rate`.
      const double mHat = m[j] / (1 - b1), vHat = v[j] / (1 - b2);
      weights[j] -= settings.rate * mHat / (std::sqrt(vHat) + Epsilon);
    }
    if (settings.log && settings.logEvery > 0 && epoch % settings.logEvery == 0)
      std::fprintf(settings.log, "epoch %5d  error: training %.6f  held out %.6f\n", epoch,
                   TuneError(data, weights, report.scale, false, settings),
                   TuneError(data, weights, report.scale, true, settings));
  }
  report.trainAfter = TuneError(data, weights, report.scale, false, settings);
  report.heldOutAfter = TuneError(data, weights, report.scale, true, settings);
  return report;
}

namespace {

void AppendPair(std::string& out, const std::vector<double>& w, std::size_t index) {
  char text[48];
  // Rounds to whole numbers, halves away from zero: 12.5 becomes 13 and -12.5 becomes -13.
  std::snprintf(text, sizeof text, "{%ld, %ld}", std::lround(w[2 * index]), std::lround(w[2 * index + 1]));
  out += text;
}

void AppendRow(std::string& out, const std::vector<double>& w, std::size_t first, int n) {
  out += "{";
  for (int k = 0; k < n; ++k) {
    if (k) out += k % 8 == 0 ? ",\n     " : ", ";
    AppendPair(out, w, first + static_cast<std::size_t>(k));
  }
  out += "}";
}

// Turns a member's byte offset into its pair index, the same numbering FlatWeights uses.
constexpr std::size_t PairOffset(std::size_t bytes) { return bytes / sizeof(TaperedPair); }

}  // namespace

std::string WeightsHeader(const std::vector<double>& w, const std::string& note) {
  std::string out =
      "// The weights the tapered evaluation plays with, written by the tuner\n"
      "// (bench/tune.cpp, tools/tuner.h); the names are those of\n"
      "// eval/tapered_layout.h.\n//\n";
  std::size_t start = 0;
  // Every line of the note gets its own comment sign; a newline at the very end adds no empty
  // line.
  while (start < note.size()) {
    const std::size_t end = note.find('\n', start);
    out += "// " + note.substr(start, end == std::string::npos ? std::string::npos : end - start) + "\n";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  out += "#pragma once\n\n#include \"eval/tapered_layout.h\"\n\n// clang-format off\ninline constexpr TaperedWeights TunedWeights = {\n";
// The name serves twice, as the designated initializer in the text and, through offsetof, to find
// the values in w.
#define TAPERED_WRITE_SINGLE(name)                               \
  out += "    ." #name " = ";                                        \
  AppendPair(out, w, PairOffset(offsetof(TaperedWeights, name))); \
  out += ",\n";
#define TAPERED_WRITE_ROW(name, n)                                   \
  out += "    ." #name " = ";                                            \
  AppendRow(out, w, PairOffset(offsetof(TaperedWeights, name)), n); \
  out += ",\n";
// Tables are stored row by row: with c = 8, row 2 starts 16 pairs after the table's first.
#define TAPERED_WRITE_TABLE(name, r, c)                                                             \
  out += "    ." #name " = {\n";                                                                          \
  for (int row = 0; row < (r); ++row) {                                                              \
    out += "     ";                                                                                  \
    AppendRow(out, w, PairOffset(offsetof(TaperedWeights, name)) + static_cast<std::size_t>(row * (c)), c); \
    out += ",\n";                                                                                    \
  }                                                                                                  \
  out += "    },\n";
  // Designated initializers must follow declaration order, so the struct has to declare its
  // singles first, then rows, then tables, each in list order, for the written header to compile.
  TAPERED_SINGLE_TERMS(TAPERED_WRITE_SINGLE)
  TAPERED_ROW_TERMS(TAPERED_WRITE_ROW)
  TAPERED_TABLE_TERMS(TAPERED_WRITE_TABLE)
#undef TAPERED_WRITE_SINGLE
#undef TAPERED_WRITE_ROW
#undef TAPERED_WRITE_TABLE
  out += "};\n// clang-format on\n";
  return out;
}
