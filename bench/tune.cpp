// tune: fits the tapered evaluation's weights to positions with results
// (bench/datagen.cpp writes them) and writes them as eval/tapered_weights.h.
//
//   tune [--threads N] [--epochs N] [--rate CP] [--held-out-every N]
//        [--scale K] [--min-positions N] [--pull P]
//        [--from tuned|handset] [--out HEADER] DATA...
//
// Starts from the weights compiled in (the tuned ones, or the hand-set
// ones with --from handset), fits the sigmoid's scale unless --scale gives
// it, runs Adam for the epochs over the training part and prints the error
// of the training and held-out parts before and after. See
// bench/datagen.md for the whole round.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "board/keys.h"
#include "board/setup.h"
#include "board/tables.h"
#include "eval/tapered_handset.h"
#include "eval/tapered_weights.h"
#include "tools/tuner.h"

int main(int argc, char** argv) {
  TuneSettings settings;
  settings.log = stdout;
  const char* out = nullptr;
  bool handset = false;
  std::vector<const char*> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--threads" && more) settings.threads = std::atoi(argv[++i]);
    else if (a == "--epochs" && more) settings.epochs = std::atoi(argv[++i]);
    else if (a == "--rate" && more) settings.rate = std::atof(argv[++i]);
    else if (a == "--held-out-every" && more) settings.heldOutEvery = std::atoi(argv[++i]);
    else if (a == "--min-positions" && more) settings.minPositions = std::atoi(argv[++i]);
    else if (a == "--pull" && more) settings.pull = std::atof(argv[++i]);
    else if (a == "--scale" && more) settings.scale = std::atof(argv[++i]);
    else if (a == "--from" && more) handset = std::strcmp(argv[++i], "handset") == 0;
    else if (a == "--out" && more) out = argv[++i];
    else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      return 2;
    } else files.push_back(argv[i]);
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: tune [options] DATA...\n");
    return 2;
  }
  InitialiseTables();
  NewGame();
  FillKeys();
  ComputeKeys();

  TuneData data;
  for (const char* f : files) {
    const std::size_t lines = LoadTuneFile(f, data);
    std::printf("%s: %zu lines\n", f, lines);
  }
  std::printf("%zu positions, %zu lines skipped, %zu weight uses\n", data.Size(), data.skipped, data.uses.size());
  std::fflush(stdout);

  std::vector<double> weights = FlatWeights(handset ? HandSetWeights : TunedWeights);
  const TuneReport r = Tune(data, weights, settings);
  std::printf("scale %.4f\nerror before: training %.6f  held out %.6f\nerror after:  training %.6f  held out %.6f\n",
              r.scale, r.trainBefore, r.heldOutBefore, r.trainAfter, r.heldOutAfter);
  if (out != nullptr) {
    char note[512];
    std::snprintf(note, sizeof note,
                  "Fitted to %zu positions (%zu held out) from %s weights: scale %.4f,\n"
                  "%d epochs of Adam at rate %.3g, pairs of fewer than %d positions kept, pull %.3g;\n"
                  "held-out error %.6f before, %.6f after.",
                  r.trainPositions, r.heldOutPositions, handset ? "the hand-set" : "the previous", r.scale,
                  settings.epochs, settings.rate, settings.minPositions, settings.pull, r.heldOutBefore, r.heldOutAfter);
    std::FILE* f = std::fopen(out, "w");
    if (f == nullptr) {
      std::perror(out);
      return 1;
    }
    const std::string text = WeightsHeader(weights, note);
    std::fputs(text.c_str(), f);
    std::fclose(f);
    std::printf("weights written to %s\n", out);
  }
  return 0;
}
