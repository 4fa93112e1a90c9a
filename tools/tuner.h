// The tuner of the tapered evaluation: fits its weights to positions from
// the program's own games and their results.
//
// Each position is traced once (eval/tapered.h: how often the evaluation
// uses each weight); the evaluation is linear in the weights, so the
// score, the error and its exact gradient come from the traces alone. The
// error is the mean square between the result (1 a White win, 0.5 a draw,
// 0 a loss) and a sigmoid of the score, 1 / (1 + 10^(-scale * score / 400)).
// The scale is fitted first with the weights as they are, then Adam moves
// all weights at once over the whole training part of the data in every
// step, the threads each summing the gradient of a fixed slice and the
// slices added in order, so that the same data and settings always give
// the same weights. Every `heldOutEvery`-th block of 64 positions (about a
// game's worth from the data generator) is kept out of the training and
// only measured.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "eval/tapered.h"
#include "eval/tapered_layout.h"

struct TuneData {
  struct Use {
    std::uint16_t index;  // of the pair
    std::int16_t count;   // White's uses minus Black's
  };
  std::vector<Use> uses;
  std::vector<std::uint32_t> first;  // position i's uses are first[i] .. first[i + 1]
  std::vector<std::uint8_t> phase;
  std::vector<std::uint8_t> flags;  // HalvedFlag, WhiteCanWin, BlackCanWin
  std::vector<float> result;        // for White
  std::size_t skipped = 0;          // lines that were not a position or not in the linear form

  static constexpr std::uint8_t HalvedFlag = 1, WhiteCanWin = 2, BlackCanWin = 4;
  std::size_t Size() const { return result.size(); }
};

// Adds the position on the board with its result; false when the
// evaluation scores it outside its linear form (special endings, draws).
bool AddCurrentPosition(TuneData& data, double whiteResult);

// Reads lines "FEN | result" (the result 1.0, 0.5, 0.0 or any fraction,
// for White) and adds each position. Returns the number of lines read.
std::size_t LoadTuneFile(const char* path, TuneData& data);

struct TuneSettings {
  int threads = 4;
  int epochs = 1000;
  double rate = 1.0;        // Adam's step in centipawns
  int heldOutEvery = 10;    // 0: no held-out part
  double scale = 0;         // the sigmoid's scale; 0: fitted first
  std::vector<char> tuned;  // per weight (2 per pair); empty: all are tuned
  // A pair used by fewer positions than this keeps its value: a few
  // positions say too little to move it (Adam would move it as fast as
  // the common ones) and it would learn their noise.
  int minPositions = 0;
  // The pull of every weight back to its starting value: this times the
  // mean over the weights of the squared distance is added to the error.
  double pull = 0;
  std::FILE* log = nullptr; // progress lines, or none
  int logEvery = 100;
};

struct TuneReport {
  double scale = 0;
  std::size_t trainPositions = 0, heldOutPositions = 0;
  double trainBefore = 0, heldOutBefore = 0, trainAfter = 0, heldOutAfter = 0;
};

// The weights as the tuner works on them: mg, eg of each pair in turn.
std::vector<double> FlatWeights(const TaperedWeights& weights);

// Mean square error of the positions of one part (heldOut or not) with the
// weights and scale.
double TuneError(const TuneData& data, const std::vector<double>& weights, double scale, bool heldOut,
                 const TuneSettings& settings);

// The scale that minimises the training error with the weights as they are.
double FitScale(const TuneData& data, const std::vector<double>& weights, const TuneSettings& settings);

// Fits `weights` in place.
TuneReport Tune(const TuneData& data, std::vector<double>& weights, const TuneSettings& settings);

// The text of eval/tapered_weights.h for the weights, rounded to whole
// centipawns, with `note` (what data and settings made them) in its head
// comment.
std::string WeightsHeader(const std::vector<double>& weights, const std::string& note);
