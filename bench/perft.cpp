// perft: counts the leaf nodes of the move tree to a fixed depth with the
// program's own generator, move maker and check test, and times it.
//
//   perft DEPTH 'FEN'            the leaf count on the last line
//   perft --divide DEPTH 'FEN'   first one line "e2e4: N" per root move
//   perft --bench                nodes per second over six standard positions
//   perft --suite FILE DEPTH     checks every "FEN ;D1 n ;D2 n ..." line of FILE
//                                up to DEPTH and prints the mismatches
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/attacks.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/perft.h"
#include "board/setup.h"
#include "board/tables.h"
#include "notation/epd.h"

namespace {

std::uint64_t Divide(int depth) {
  const int side = Board.sideToMove, x = side ^ 1;
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  std::uint64_t total = 0;
  for (MoveEntry* e = PlyList[1]; e < PlyList[2]; ++e) {
    PlayMove(side, &e->move);
    if (!IsAttacked(Board.kingSquare[side], x)) {
      std::uint64_t n = depth > 1 ? CountLeaves(depth - 1, 2) : 1;
      RetractMove(x, &e->move);
      std::printf("%s: %llu\n", MoveToCoord(e->move), static_cast<unsigned long long>(n));
      total += n;
    } else {
      RetractMove(x, &e->move);
    }
  }
  return total;
}

void Setup() {
  InitialiseTables();
  NewGame();
  FillKeys();
  ComputeKeys();
}

bool SetFen(const char* fen) {
  if (ReadEpdLine(fen) != 0) {
    std::fprintf(stderr, "perft: cannot read the position '%s'\n", fen);
    return false;
  }
  ResetHistory();
  PlyList[0] = PlyList[1] = MoveStore;
  return true;
}

double Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct BenchPosition {
  const char* fen;
  int depth;
  std::uint64_t expected;
};

// The six positions every move generator is checked against, at depths that
// take a few seconds together.
constexpr BenchPosition BenchPositions[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5, 4865609},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4, 4085603},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 6, 11030083},
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 5, 15833292},
    {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 5, 89941194},
    {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 4, 3894594},
};

int Bench() {
  std::uint64_t total = 0;
  double elapsed = 0;
  bool allRight = true;
  for (const BenchPosition& p : BenchPositions) {
    if (!SetFen(p.fen)) return 1;
    double start = Seconds();
    std::uint64_t n = CountLeaves(p.depth, 1);
    double t = Seconds() - start;
    total += n;
    elapsed += t;
    bool right = n == p.expected;
    allRight = allRight && right;
    std::printf("depth %d %12llu nodes %7.3f s %6.1f Mnps %s  %s\n", p.depth, static_cast<unsigned long long>(n), t,
                n / t / 1e6, right ? "ok" : "WRONG", p.fen);
  }
  std::printf("total %llu nodes in %.3f s: %.0f nodes per second\n", static_cast<unsigned long long>(total), elapsed,
              total / elapsed);
  return allRight ? 0 : 1;
}

// Lines of the form "FEN ;D1 20 ;D2 400 ...".
int Suite(const char* path, int maxDepth) {
  std::FILE* f = std::fopen(path, "r");
  if (!f) {
    std::fprintf(stderr, "perft: cannot open %s\n", path);
    return 1;
  }
  char line[512];
  int positions = 0, wrong = 0;
  std::uint64_t total = 0;
  double start = Seconds();
  while (std::fgets(line, sizeof line, f)) {
    char* fields = std::strchr(line, ';');
    if (!fields) continue;
    *fields = '\0';
    char fen[512];
    std::snprintf(fen, sizeof fen, "%s", line);
    *fields = ';';
    if (!SetFen(fen)) {
      ++wrong;
      continue;
    }
    ++positions;
    for (char* d = std::strstr(fields, ";D"); d; d = std::strstr(d + 1, ";D")) {
      int depth = std::atoi(d + 2);
      unsigned long long expected = std::strtoull(std::strchr(d + 2, ' '), nullptr, 10);
      if (depth > maxDepth) break;
      std::uint64_t n = CountLeaves(depth, 1);
      total += n;
      if (n != expected) {
        ++wrong;
        std::printf("WRONG depth %d: %llu, expected %llu: %s\n", depth, static_cast<unsigned long long>(n), expected,
                    fen);
      }
    }
  }
  std::fclose(f);
  double t = Seconds() - start;
  std::printf("%d positions, %d wrong, %llu nodes in %.3f s: %.0f nodes per second\n", positions, wrong,
              static_cast<unsigned long long>(total), t, total / t);
  return wrong ? 1 : 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: perft DEPTH 'FEN'\n"
               "       perft --divide DEPTH 'FEN'\n"
               "       perft --bench\n"
               "       perft --suite FILE DEPTH\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Setup();
  if (argc == 2 && std::strcmp(argv[1], "--bench") == 0) return Bench();
  if (argc == 4 && std::strcmp(argv[1], "--suite") == 0) return Suite(argv[2], std::atoi(argv[3]));
  bool divide = argc == 4 && std::strcmp(argv[1], "--divide") == 0;
  if (!divide && argc != 3) return Usage();
  int depth = std::atoi(argv[divide ? 2 : 1]);
  if (depth < 1 || depth > MaxPly - 2) return Usage();
  if (!SetFen(argv[divide ? 3 : 2])) return 1;
  double start = Seconds();
  std::uint64_t n = divide ? Divide(depth) : CountLeaves(depth, 1);
  double t = Seconds() - start;
  std::fprintf(stderr, "%.3f s, %.0f nodes per second\n", t, n / t);
  std::printf("%llu\n", static_cast<unsigned long long>(n));
  return 0;
}
