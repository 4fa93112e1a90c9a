// evalbench: evaluations per second over a few hundred varied positions, and
// the share of them that ran the second stage.
//
//   evalbench [EPD FILE]   positions from random legal games (fixed seed),
//                          plus the positions of the file when it can be read
//
// Full-window figures for the positions in turn (the pawn hash meets a new
// structure half of the time) and for each position many times in a row (the
// pawn hash serves it, as along most of a search); then null windows away from
// the material balance, where the lazy exits skip stages; last the tapered
// evaluation of the modern style over the same positions, which has no
// window, beside the classic one's full-window figures.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "board/attacks.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/setup.h"
#include "board/tables.h"
#include "board/snapshot.h"
#include "eval/evaluate.h"
#include "eval/pawn_hash.h"
#include "eval/tapered.h"
#include "notation/epd.h"

namespace {

// Everything the evaluation reads, copied in before each evaluation so that
// the positions need not be set up from text inside the timed loop: the
// position and the two history indexes of the development and draw terms.
struct Snapshot {
  PositionSnapshot position;
  int historyTop, lastIrreversible;

  static Snapshot Take() {
    Snapshot s;
    s.position.Save();
    s.historyTop = HistoryTop;
    s.lastIrreversible = LastIrreversible;
    return s;
  }
  void Restore() const {
    position.Restore();
    HistoryTop = historyTop;
    LastIrreversible = lastIrreversible;
  }
};

const char* const Starts[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
    "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -",
    "r2q1rk1/pp2bppp/2n1pn2/3p4/3P4/2NBPN2/PP3PPP/R2Q1RK1 w - -",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
    "4k3/pp3ppp/2n5/8/8/2B5/PP3PPP/4K3 w - -",
    "r3k2r/pp3ppp/8/8/8/8/PP3PPP/R3K2R w KQkq -",
};

void Setup() {
  InitialiseTables();
  NewGame();
  FillKeys();
  ComputeKeys();
  for (PawnHashEntry*& table : PawnHashTable)
    table = static_cast<PawnHashEntry*>(std::calloc(PawnHashEntries, sizeof(PawnHashEntry)));
}

bool SetFen(const char* fen) {
  if (ReadEpdLine(fen) != 0) return false;
  ResetHistory();
  PlyList[0] = PlyList[1] = MoveStore;
  return PositionIsValid();
}

// Positions every third ply of random legal games, 60 plies each: openings,
// middle games and the endings that random play soon reaches.
void CollectRandomGames(std::vector<Snapshot>& positions) {
  std::mt19937 random(1234);
  for (const char* start : Starts)
    for (int game = 0; game < 4; ++game) {
      if (!SetFen(start)) continue;
      for (int ply = 0; ply < 60; ++ply) {
        if (ply % 3 == 0) positions.push_back(Snapshot::Take());
        PlyList[2] = PlyList[1];
        GenerateMoves(1);
        RemoveIllegalMoves(1);
        const long n = PlyList[2] - PlyList[1];
        if (n == 0) break;
        Move m = PlyList[1][random() % n].move;
        PlayMove(Board.sideToMove, &m);
      }
    }
}

void CollectFile(const char* path, std::vector<Snapshot>& positions) {
  std::FILE* file = std::fopen(path, "r");
  if (file == nullptr) return;
  char line[512];
  while (std::fgets(line, sizeof line, file))
    if (SetFen(line)) positions.push_back(Snapshot::Take());
  std::fclose(file);
}

void StartSearch() {
  Lazy[White] = Lazy[Black] = MaxPosnScore[White] = MaxPosnScore[Black] = 150;
  EvalCount = FullEvalCount = 0;
  PawnHashProbes = PawnHashHits = 0;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

volatile int Sink;

// The window of each call: the full one, or a null window `offset` away
// from the material balance (above it on even calls, below on odd ones), as
// a search far from the root score sees it.
int WindowOffset = 0;
bool Tapered = false;
inline int Evaluate(int k) {
  if (Tapered) return EvaluateTapered();
  if (WindowOffset == 0) return EvaluatePosition(-32767, 32767);
  const int side = Board.sideToMove;
  const int balance = Board.materialTotal[side] - Board.materialTotal[side ^ 1];
  const int alpha = (k & 1) ? balance - WindowOffset - 1 : balance + WindowOffset;
  return EvaluatePosition(alpha, alpha + 1);
}

// Seconds of `rounds` passes over the positions, each evaluated `repeat`
// times in a row, less the time of restoring the snapshots alone.
double TimePasses(const std::vector<Snapshot>& positions, int rounds, int repeat) {
  auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; ++r)
    for (const Snapshot& p : positions) {
      p.Restore();
      RootPawnCount = static_cast<std::int16_t>(CountSquares(Board.pieceSets[White][Pawn] | Board.pieceSets[Black][Pawn]));
      RootPieceCount = static_cast<std::int16_t>(CountSquares(Board.occupied) - RootPawnCount);
      for (int k = 0; k < repeat; ++k) Sink = Evaluate(r + k);
    }
  const double total = Seconds(start);
  start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; ++r)
    for (const Snapshot& p : positions) {
      p.Restore();
      Sink = Board.sideToMove;
    }
  return total - Seconds(start);
}

void Report(const char* label, const std::vector<Snapshot>& positions, int rounds, int repeat) {
  StartSearch();
  const double seconds = TimePasses(positions, rounds, repeat);
  const double calls = static_cast<double>(positions.size()) * rounds * repeat;
  if (Tapered) {
    std::printf("%-28s %10.0f evaluations/s  %6.1f ns each\n", label, calls / seconds, 1e9 * seconds / calls);
    return;
  }
  std::printf("%-28s %10.0f evaluations/s  stage two %5.1f%% of calls (%ld of %ld general)  pawn hash %ld%%\n",
              label, calls / seconds, 100.0 * static_cast<double>(FullEvalCount) / calls, FullEvalCount, EvalCount,
              PawnHitPercent());
}

}  // namespace

int main(int argc, char** argv) {
  Setup();
  std::vector<Snapshot> positions;
  CollectRandomGames(positions);
  const std::size_t games = positions.size();
  CollectFile(argc > 1 ? argv[1] : "/work/shared/data/wac.epd", positions);
  std::printf("%zu positions (%zu from random games, %zu from the file)\n", positions.size(), games,
              positions.size() - games);

  TimePasses(positions, 5, 1);  // warm the caches and the branch predictors
  Report("positions in turn", positions, 400, 1);
  Report("each position 100 times", positions, 4, 100);
  for (int offset : {100, 300}) {
    WindowOffset = offset;
    char label[64];
    std::snprintf(label, sizeof label, "null windows %d off balance", offset);
    Report(label, positions, 400, 1);
  }
  WindowOffset = 0;
  Tapered = true;
  TimePasses(positions, 5, 1);
  Report("tapered, positions in turn", positions, 400, 1);
  Report("tapered, each 100 times", positions, 4, 100);
  return 0;
}
