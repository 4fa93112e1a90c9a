// bookbench: how fast "book add" compiles a PGN collection, and how fast the
// scanner alone loads its games.
//
//   bookbench [FILE.pgn | --random] [RUNS]
//
// Without a file it uses /work/shared/data/twic0920.pgn when that exists,
// else (or with --random) a collection of 4000 random games that it writes
// first. Each run
// builds a fresh book.dat in a temporary directory; the figures are wall-clock
// games per second, best of RUNS (3), with what BuildBook itself printed.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "board/keys.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/setup.h"
#include "board/tables.h"
#include "book/book_builder.h"
#include "notation/san.h"
#include "pgn/scanner.h"

namespace {

constexpr const char* SharedCollection = "/work/shared/data/twic0920.pgn";

// Random legal games between two listed players, 60 half-moves at most.
void WriteRandomCollection(const std::string& name, int games) {
  std::FILE* out = std::fopen(name.c_str(), "w");
  if (!out) std::exit(1);
  std::mt19937 random(12345);
  const char* results[3] = {"1-0", "0-1", "1/2-1/2"};
  for (int g = 0; g < games; ++g) {
    const char* result = results[g % 3];
    std::fprintf(out, "[Event \"Random %d\"]\n[White \"Kasparov\"]\n[Black \"Karpov\"]\n[Result \"%s\"]\n\n", g + 1,
                 result);
    NewGame();
    ResetHistory();
    for (int ply = 0; ply < 60; ++ply) {
      PlyList[2] = PlyList[1];
      GenerateMoves(1);
      RemoveIllegalMoves(1);
      const long count = PlyList[2] - PlyList[1];
      if (count == 0) break;
      Move m = PlyList[1][random() % count].move;
      if (ply % 2 == 0) std::fprintf(out, "%d. ", ply / 2 + 1);
      std::fprintf(out, "%s ", MoveToSan(m, 1));
      PlayMove(Board.sideToMove, &m);
    }
    std::fprintf(out, "%s\n\n", result);
  }
  std::fclose(out);
}

// Runs `action` with standard output going to `capture` (a file name).
template <typename Action>
void Silently(const std::string& capture, Action action) {
  std::fflush(stdout);
  const int saved = dup(1);
  const int sink = open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(sink, 1);
  close(sink);
  action();
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
}

int CountGames(const std::string& pgn) {
  std::FILE* in = std::fopen(pgn.c_str(), "r");
  if (!in) return 0;
  ScanSetInput(in);
  ScanMode = ScanLoad;
  int games = 0;
  for (;;) {
    NewGame();
    ResetHistory();
    if (ScanGame() != 0) break;
    ++games;
  }
  ScanSetInput(nullptr);
  std::fclose(in);
  return games;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  InitialiseTables();
  NewGame();
  FillKeys();
  ComputeKeys();

  const std::filesystem::path work = std::filesystem::temp_directory_path() / ("bookbench-" + std::to_string(getpid()));
  std::filesystem::create_directories(work);
  const bool random = argc > 1 && std::string(argv[1]) == "--random";
  std::string pgn = argc > 1 && !random ? std::filesystem::absolute(argv[1]).string() : "";
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  std::filesystem::current_path(work);
  if (pgn.empty() && !random && std::filesystem::exists(SharedCollection)) pgn = SharedCollection;
  if (pgn.empty()) {
    pgn = (work / "random.pgn").string();
    WriteRandomCollection(pgn, 4000);
  }

  double bestBuild = 1e30, bestLoad = 1e30;
  int games = 0;
  for (int run = 0; run < runs; ++run) {
    std::filesystem::remove("book.dat");
    auto start = std::chrono::steady_clock::now();
    Silently("build.txt", [&] { BuildBook(pgn.c_str()); });
    bestBuild = std::min(bestBuild, Seconds(start));
    start = std::chrono::steady_clock::now();
    Silently("load.txt", [&] { games = CountGames(pgn); });
    bestLoad = std::min(bestLoad, Seconds(start));
  }
  std::printf("%s\n", pgn.c_str());
  std::printf("book add: %.3f s, %.0f games per second\n", bestBuild, games / bestBuild);
  std::printf("scan alone (load mode): %.3f s, %.0f games per second, %d games\n", bestLoad, games / bestLoad, games);
  std::printf("--- what book add printed:\n");
  std::fflush(stdout);
  const std::string printed = [] {
    std::FILE* f = std::fopen("build.txt", "r");
    std::string text;
    for (int c; f && (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c == '\r' ? '\n' : c);
    if (f) std::fclose(f);
    return text;
  }();
  const std::size_t tail = printed.rfind("Got ");
  std::fputs(printed.substr(tail == std::string::npos ? 0 : tail).c_str(), stdout);
  std::filesystem::current_path("/");
  std::filesystem::remove_all(work);
  return 0;
}
