// datagen: games of the program against itself, written as positions with
// the game's result, the data the evaluation tuner fits its weights to.
//
//   datagen SEED GAMES OUTPUT [NODES [STYLE]]
//
// Each game starts with 8 or 9 random legal plies (from SEED) and is then
// played by the search with NODES nodes a move (default 5000) in STYLE
// (modern, the default, or classic). From each game at most PerGame quiet
// positions are kept, picked at random: the side to move not in check, the
// move the search chose neither a capture nor a promotion and no capture
// that wins material by the exchange count, and not in the first plies
// nor in the stretch that led to an adjudication. Each line is the four
// FEN fields, " | ", and the result for White: 1.0, 0.5 or 0.0.
//
// One process plays one game at a time; run several with different seeds
// for the cores (bench/datagen.md).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "board/attacks.h"
#include "bench/bench_engine.h"
#include "board/board.h"
#include "board/engine_state.h"
#include "board/exchange.h"
#include "board/keys.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/setup.h"
#include "board/tables.h"
#include "eval/evaluate.h"
#include "notation/epd.h"
#include "search/iterate.h"
#include "search/search_limits.h"
#include "search/search_style.h"
#include "search/time_control.h"
#include "search/transposition.h"

namespace {

constexpr int PerGame = 10;
constexpr int SkippedPlies = 16;       // plies of a game never sampled (random opening and first moves)
constexpr int WinScore = 1000;         // a side this far ahead for WinPlies plies in a row has won
constexpr int WinPlies = 8;
constexpr int DrawFromPly = 160;       // from here a score this near 0 for DrawPlies plies is a draw
constexpr int DrawScore = 10;
constexpr int DrawPlies = 16;
constexpr int MaxPlies = 500;

void ListLegalMoves() {
  PlyList[1] = MoveStore;
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  RemoveIllegalMoves(1);
}

int LegalMoveCount() {
  ListLegalMoves();
  return static_cast<int>(PlyList[2] - PlyList[1]);
}

bool InCheck() {
  const int side = Board.sideToMove;
  return IsAttacked(Board.kingSquare[side], side ^ 1);
}

int Repetitions() {
  int count = 0;
  for (int i = HistoryTop; i >= LastIrreversible && i >= 0; --i)
    if (GameHistory[i].keyBefore == PositionKey) ++count;
  return count;
}

// No capture or promotion of the side to move wins material by the
// exchange count: the quiescence search would stand pat here.
bool NoWinningCapture() {
  ListLegalMoves();
  for (MoveEntry* e = PlyList[1]; e < PlyList[2]; ++e) {
    const Move m = e->move;
    if (PromoPiece(m) != 0) return false;
    if (PieceOn[MoveTo(m)] != Empty && StaticExchange(m) > 0) return false;
  }
  return true;
}

// The search's move and its score for the side to move.
Move Think(long nodes, int& score) {
  SearchLimits = SearchLimitSet{};
  SearchLimits.reportOnly = true;
  SearchLimits.searchForcedMove = true;
  SearchLimits.useBook = false;
  SearchLimits.nodes = nodes;
  OutOfBookCount = 100;
  MoveBudget = 1e9f;
  DepthLimit = 0;
  Iterate();
  score = RootScore;
  return RootMove;
}

struct Game {
  std::vector<std::string> candidates;
  std::vector<int> candidatePly;
  double result = 0.5;  // for White
};

// Plays one game from the start position; false when the random opening
// left a game not worth playing (already lost, or over).
bool PlayGame(std::mt19937_64& random, long nodes, Game& game) {
  ReadEpdLine("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  ResetHistory();
  ClearTransTables();
  ClearPawnTables();
  const int openingPlies = 8 + static_cast<int>(random() % 2);
  for (int ply = 0; ply < openingPlies; ++ply) {
    const int n = LegalMoveCount();
    if (n == 0) return false;
    Move m = PlyList[1][random() % static_cast<unsigned>(n)].move;
    PlayMove(Board.sideToMove, &m);
  }
  int score = 0;
  if (LegalMoveCount() == 0) return false;
  Think(nodes, score);
  if (score > 300 || score < -300) return false;  // the random plies lost a piece

  int winRun = 0, drawRun = 0, adjudicatedFrom = -1;
  for (int ply = openingPlies;; ++ply) {
    const int side = Board.sideToMove;
    if (LegalMoveCount() == 0) {
      game.result = InCheck() ? (side == White ? 0.0 : 1.0) : 0.5;
      break;
    }
    if (IsDrawnPosition() || Repetitions() >= 2 || ply >= MaxPlies) {
      game.result = 0.5;
      break;
    }
    Move move = Think(nodes, score);
    if (move == 0) return false;
    const int whiteScore = side == White ? score : -score;
    winRun = (whiteScore >= WinScore || whiteScore <= -WinScore) ? winRun + 1 : 0;
    if (winRun == 1) adjudicatedFrom = ply;
    if (winRun >= WinPlies) {
      game.result = whiteScore > 0 ? 1.0 : 0.0;
      break;
    }
    drawRun = (ply >= DrawFromPly && whiteScore <= DrawScore && whiteScore >= -DrawScore) ? drawRun + 1 : 0;
    if (drawRun == 1) adjudicatedFrom = ply;
    if (drawRun >= DrawPlies) {
      game.result = 0.5;
      break;
    }
    if (winRun == 0 && drawRun == 0) adjudicatedFrom = -1;
    const bool quiet = ply >= SkippedPlies && !InCheck() && CapturedPiece(move) == 0 && PieceOn[MoveTo(move)] == Empty &&
                       PromoPiece(move) == 0 && (move & EnPassantFlag) == 0 && score < 2000 && score > -2000 &&
                       NoWinningCapture();
    if (quiet) {
      game.candidates.push_back(PositionFen());
      game.candidatePly.push_back(ply);
    }
    PlayMove(side, &move);
  }
  // The run of plies that ended in an adjudication is already decided: its
  // positions teach nothing about how it came about.
  if (adjudicatedFrom >= 0)
    while (!game.candidatePly.empty() && game.candidatePly.back() >= adjudicatedFrom) {
      game.candidatePly.pop_back();
      game.candidates.pop_back();
    }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: datagen SEED GAMES OUTPUT [NODES [modern|classic]]\n");
    return 2;
  }
  const unsigned long seed = std::strtoul(argv[1], nullptr, 10);
  const long games = std::atol(argv[2]);
  const long nodes = argc > 4 ? std::atol(argv[4]) : 5000;
  ActiveStyle = argc > 5 && std::strcmp(argv[5], "classic") == 0 ? SearchStyle::Classic : SearchStyle::Modern;
  std::FILE* out = std::fopen(argv[3], "a");
  if (out == nullptr) {
    std::perror(argv[3]);
    return 1;
  }
  // The engine prints its moves and statistics on standard output.
  std::FILE* report = StartBenchEngine(1 << 18, 2);
  if (report == nullptr) return 1;
  ModeFlags.store(HashOn | NullMoveOn | SolveMode);

  std::mt19937_64 random(seed);
  long played = 0, written = 0;
  double score = 0;
  while (played < games) {
    Game game;
    if (!PlayGame(random, nodes, game)) continue;
    ++played;
    score += game.result;
    std::vector<int> order(game.candidates.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::shuffle(order.begin(), order.end(), random);
    const char* result = game.result == 1.0 ? "1.0" : game.result == 0.0 ? "0.0" : "0.5";
    for (std::size_t i = 0; i < order.size() && i < PerGame; ++i, ++written)
      std::fprintf(out, "%s | %s\n", game.candidates[order[i]].c_str(), result);
    std::fflush(out);
    if (played % 50 == 0)
      std::fprintf(report, "seed %lu: %ld games, %ld positions, white score %.3f\n", seed, played, written,
                   score / played);
    std::fflush(report);
  }
  std::fclose(out);
  return 0;
}
