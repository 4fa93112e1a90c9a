#include "tools/speed_tests.h"

#include <sys/time.h>

#include <cctype>
#include <cstdio>

#include "board/board.h"
#include "board/job_interrupt.h"
#include "board/movegen.h"
#include "board/snapshot.h"
#include "eval/evaluate.h"
#include "notation/diagram.h"
#include "notation/epd_files.h"
#include "notation/words.h"

namespace {

constexpr const char* WacFile = "../test/wac.epd";
constexpr const char* GmgFile = "TEST/GMG1.epd";

double Now() {
  timeval t;
  gettimeofday(&t, nullptr);
  return t.tv_sec + t.tv_usec * 1e-6;
}

// One pass of a generator into the list of ply 1, as the search does it.
void GenerateInto(void (*generator)(int)) {
  PlyList[2] = PlyList[1];
  generator(1);
}

// Runs `perPosition` on every position of the file. The positions are
// loaded onto the board one after the other; afterwards the game's own
// position comes back, since its history still belongs to it. The interrupt
// key stops the run after the position at hand, and the figures then cover
// the positions done.
template <typename F>
void ForEachPosition(const char* file, F perPosition) {
  PositionSnapshot game;
  game.Save();
  const JobInterrupt interrupt;
  int done = 0;
  ReadEpdPosition(file, EpdClose);  // from the first position, whatever epdload left open
  while (ReadEpdPosition(file, EpdAnnounce) == 1) {
    perPosition();
    ++done;
    if (interrupt.Requested()) {
      ReadEpdPosition(file, EpdClose);
      std::printf("Stopped after %d position%s\n", done, done == 1 ? "" : "s");
      break;
    }
  }
  game.Restore();
}

void ListLegalMoves(void (*generator)(int), void (*listPlyMoves)(int)) {
  ForEachPosition(GmgFile, [generator, listPlyMoves] {
    DrawBoard();
    MovesGenerated = 0;
    GenerateInto(generator);
    RemoveIllegalMoves(1);
    listPlyMoves(1);
    std::printf("No. of moves generated = %lu\n\n", static_cast<unsigned long>(MovesGenerated));
  });
}

void ShowEvaluations() {
  ForEachPosition(WacFile, [] {
    DrawBoard();
    int score = EvaluatePosition(-32767, 32767);
    std::printf(Board.sideToMove == White ? "W : " : "B : ");
    std::printf("score = %d\n\n", score);
  });
}

void TimeEvaluations() {
  double total = 0;
  FullEvalCount = 0;
  ForEachPosition(WacFile, [&total] {
    double start = Now();
    for (int i = 0; i < 30000; ++i) EvaluatePosition(-32767, 32767);
    total += Now() - start;
    std::printf("Time = %f\n", total);
  });
  std::printf("No. of positions evaluated = %lu\n", static_cast<unsigned long>(FullEvalCount));
  std::printf("Time taken = %f\n", total);
  if (total > 0) std::printf("Rate = %f\n", FullEvalCount / total);
}

void TimeCaptureGeneration() {
  double total = 0;
  MovesGenerated = 0;
  ForEachPosition(WacFile, [&total] {
    double start = Now();
    for (int i = 0; i < 200000; ++i) GenerateInto(GenerateCaptures);
    total += Now() - start;
    std::printf("Time = %f\n", total);
  });
  std::printf("No. of moves generated = %lu\n", static_cast<unsigned long>(MovesGenerated));
  std::printf("Time taken = %f\n", total);
  if (total > 0) std::printf("Rate = %f\n", MovesGenerated / total);
}

void TimeMoveGeneration() {
  constexpr int Passes = 2000000;
  MovesGenerated = 0;
  const JobInterrupt interrupt;
  double start = Now();
  int done = 0;
  while (done < Passes && !(done % 4096 == 0 && interrupt.Requested())) {
    GenerateInto(GenerateMoves);
    ++done;
  }
  double time = Now() - start;
  if (done < Passes) std::printf("Stopped after %d passes\n", done);
  std::printf("Time = %f\n", time);
  std::printf("No. of moves generated = %lu\n", static_cast<unsigned long>(MovesGenerated));
  std::printf("Time taken = %f secs\n", time);
  if (time > 0) std::printf("Rate = %f moves/sec.\n", MovesGenerated / time);
}

}  // namespace

void RunTest(const char* argument, void (*listPlyMoves)(int ply)) {
  if (SameWord(argument, "movelist")) ListLegalMoves(GenerateMoves, listPlyMoves);
  else if (SameWord(argument, "capture")) ListLegalMoves(GenerateCaptures, listPlyMoves);
  else if (SameWord(argument, "movegenspeed")) TimeMoveGeneration();
  else if (SameWord(argument, "capturespeed")) TimeCaptureGeneration();
  else if (SameWord(argument, "eval")) ShowEvaluations();
  else if (SameWord(argument, "evalspeed")) TimeEvaluations();
}
