// Move-tree walks: leaf counts against the published figures, and at every
// node the agreements between the generators, the legal-move counter, the
// move maker and the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "board/attacks.h"
#include "board/legal_count.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/perft.h"
#include "board_fixture.h"
#include "position_snapshot.h"

namespace {

struct PerftCase {
  const char* fen;
  std::vector<std::uint64_t> counts;  // depth 1, 2, ...
};

const PerftCase StandardPositions[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {20, 400, 8902, 197281}},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", {48, 2039, 97862}},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", {14, 191, 2812, 43238, 674624}},
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -", {6, 264, 9467, 422333}},
    {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", {44, 1486, 62379}},
    {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", {46, 2079, 89890}},
};

TEST(Perft, PublishedCounts) {
  EnsureBoardReady();
  for (const PerftCase& c : StandardPositions) {
    ASSERT_EQ(SetPosition(c.fen), 0) << c.fen;
    for (size_t d = 0; d < c.counts.size(); ++d)
      EXPECT_EQ(CountLeaves(static_cast<int>(d + 1), 1), c.counts[d]) << c.fen << " depth " << d + 1;
  }
}

// The incremental views against a rebuild from the piece sets.
void ExpectConsistent(const char* move) {
  for (int s = 0; s < 64; ++s) {
    int type = Empty;
    for (int c = 0; c < 2; ++c)
      for (int t = Pawn; t <= King; ++t)
        if (Board.pieceSets[c][t] & SquareBit[s]) type = t;
    ASSERT_EQ(PieceOn[s], type) << move << " square " << s;
    const bool occupied = Board.occupied & SquareBit[s];
    ASSERT_EQ(occupied, (Board.occFiles & FileViewBit[s]) != 0) << move;
    ASSERT_EQ(occupied, (Board.occDiagonals & DiagViewBit[s]) != 0) << move;
    ASSERT_EQ(occupied, (Board.occAntiDiagonals & AntiViewBit[s]) != 0) << move;
  }
  for (int c = 0; c < 2; ++c) {
    int total = 0, pieces = 0;
    for (int t = Pawn; t <= Queen; ++t) {
      total += CountSquares(Board.pieceSets[c][t]) * PieceValue[t];
      if (t != Pawn) pieces += CountSquares(Board.pieceSets[c][t]) * PieceValue[t];
    }
    ASSERT_EQ(Board.materialTotal[c], total) << move;
    ASSERT_EQ(Board.materialPieces[c], pieces) << move;
  }
  const Key64 key = PositionKey, pawnKey = PawnKey;
  ComputeKeys();
  ASSERT_EQ(PositionKey, key) << "incremental key after " << move;
  ASSERT_EQ(PawnKey, pawnKey) << "incremental pawn key after " << move;
}

std::vector<Move> Sorted(std::vector<Move> moves) {
  for (Move& m : moves) m &= ~CapturedMask;
  std::sort(moves.begin(), moves.end());
  return moves;
}

std::vector<Move> Fresh(int ply, std::initializer_list<void (*)(int)> generators) {
  PlyList[ply + 1] = PlyList[ply];
  for (auto g : generators) g(ply);
  return Sorted(MovesOfPly(ply));
}

struct WalkCounts {
  std::uint64_t nodes = 0, inCheck = 0;
};

// At each node: the generators agree, the validator agrees, and every move
// played and taken back restores the position exactly.
void Walk(int depth, int ply, WalkCounts& counts) {
  ++counts.nodes;
  const int side = Board.sideToMove, x = side ^ 1;

  const std::vector<Move> all = Fresh(ply, {GenerateMoves});
  ASSERT_EQ(Fresh(ply, {GenerateCaptures, GenerateQuiet}), all);
  for (Move m : Fresh(ply, {GenerateCaptures})) {
    const bool capture = (Board.colourSets[x] & SquareBit[MoveTo(m)]) || (m & EnPassantFlag);
    ASSERT_TRUE(capture || PromoPiece(m)) << MoveToCoord(m);
  }

  // The legal moves, found by making each move; RemoveIllegalMoves agrees.
  const std::vector<Move> legal = [&] {
    std::vector<Move> kept;
    PlyList[ply + 1] = PlyList[ply];
    GenerateMoves(ply);
    for (MoveEntry* e = PlyList[ply]; e < PlyList[ply + 1]; ++e) {
      PlayMove(side, &e->move);
      if (!IsAttacked(Board.kingSquare[side], x)) kept.push_back(e->move);
      RetractMove(x, &e->move);
    }
    return Sorted(kept);
  }();
  PlyList[ply + 1] = PlyList[ply];
  GenerateMoves(ply);
  RemoveIllegalMoves(ply);
  ASSERT_EQ(Sorted(MovesOfPly(ply)), legal);
  ASSERT_EQ(CountLegalMoves(ply), static_cast<int>(legal.size())) << "legal moves counted without making them";

  if (IsAttacked(Board.kingSquare[side], x)) {
    ++counts.inCheck;
    ASSERT_EQ(Fresh(ply, {GenerateEvasions}), legal) << "evasions";
  }

  // Every generated word is accepted; near the root, every plain from-to
  // word is accepted exactly when the generator produces it.
  for (Move m : all) ASSERT_TRUE(IsPseudoLegal(m)) << MoveToCoord(m);
  if (ply <= 2) {
    for (Move m = 0; m < 4096; ++m) {
      ASSERT_EQ(IsPseudoLegal(m), std::binary_search(all.begin(), all.end(), m)) << MoveToCoord(m);
    }
  }

  const Snapshot before = Snapshot::Take();
  PlyList[ply + 1] = PlyList[ply];
  GenerateMoves(ply);
  for (MoveEntry* e = PlyList[ply]; e < PlyList[ply + 1]; ++e) {
    char text[8];
    std::strcpy(text, MoveToCoord(e->move));
    PlayMove(side, &e->move);
    ASSERT_EQ(HistoryTop, before.historyTop + 1);
    ASSERT_EQ(GameHistory[HistoryTop].move, e->move);
    ASSERT_NO_FATAL_FAILURE(ExpectConsistent(text));
    if (depth > 1 && !IsAttacked(Board.kingSquare[side], x)) {
      ASSERT_NO_FATAL_FAILURE(Walk(depth - 1, ply + 1, counts));
    }
    RetractMove(x, &e->move);
    ASSERT_NO_FATAL_FAILURE(ExpectSame(Snapshot::Take(), before, text));
  }
}

struct WalkCase {
  const char* name;
  const char* fen;
  int depth;
};

const WalkCase WalkCases[] = {
    {"Start", StandardPositions[0].fen, 3},
    {"Kiwipete", StandardPositions[1].fen, 3},
    {"RookEnding", StandardPositions[2].fen, 4},
    {"PromotionsAndPins", StandardPositions[3].fen, 3},
    {"PawnOnD7", StandardPositions[4].fen, 3},
    {"Symmetrical", StandardPositions[5].fen, 3},
    // Promotions with captures on both sides, and checks by promotion.
    {"Underpromotions", "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - -", 3},
    // En passant into and out of pins and checks.
    {"PinnedEnPassant", "8/8/8/2k5/2pP4/8/B7/4K3 b - d3", 4},
    {"EnPassantIntoCheck", "8/8/1k6/2b5/2pP4/8/5K2/8 b - d3", 4},
    // Castling rights lost by moving and by capture on the corners.
    {"CornerCaptures", "r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq -", 3},
    // Pinned pawns: taking the pinner, taking it with promotion, stepping
    // and stepping twice along the pinning file.
    {"PawnTakesPinner", "4k3/8/8/8/8/6b1/5P2/4K3 w - -", 4},
    {"PinnedPawnPromotesOnPinner", "7b/6P1/5K2/8/8/8/8/k7 w - -", 4},
    {"PawnPinnedOnFile", "4r3/8/8/8/8/8/4P3/4K2k w - -", 4},
};

// One walk per position, so that they can run side by side.
class BoardWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(BoardWalk, EveryMoveRestoresThePositionAndTheGeneratorsAgree) {
  EnsureBoardReady();
  ASSERT_EQ(SetPosition(GetParam().fen), 0) << GetParam().fen;
  WalkCounts counts;
  ASSERT_NO_FATAL_FAILURE(Walk(GetParam().depth, 1, counts)) << GetParam().fen;
  EXPECT_GT(counts.nodes, 100u);
}

INSTANTIATE_TEST_SUITE_P(Positions, BoardWalk, ::testing::ValuesIn(WalkCases),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// Check evasions are compared often enough to mean something.
TEST(BoardWalkCoverage, ManyPositionsInCheckAreVisited) {
  EnsureBoardReady();
  ASSERT_EQ(SetPosition(StandardPositions[2].fen), 0);
  WalkCounts counts;
  ASSERT_NO_FATAL_FAILURE(Walk(4, 1, counts));
  EXPECT_GT(counts.inCheck, 200u);
}

// Random games reach far more kinds of position than the trees of a few
// start positions: checks with pins, promotions, castling after the rooks
// have wandered. At every position the same agreements must hold, and
// taking the whole game back restores the start.
TEST(RandomGames, GeneratorsAndMoveMakerAgreeAlongTheWay) {
  EnsureBoardReady();
  std::mt19937 random(2024);
  const char* starts[] = {StandardPositions[0].fen, StandardPositions[1].fen, StandardPositions[3].fen,
                          StandardPositions[5].fen};
  std::uint64_t checks = 0;
  for (int game = 0; game < 250; ++game) {
    ASSERT_EQ(SetPosition(starts[game % 4]), 0);
    const Snapshot start = Snapshot::Take();
    std::vector<Move> played;
    for (int ply = 0; ply < 300; ++ply) {
      const int side = Board.sideToMove, x = side ^ 1;
      const std::vector<Move> all = Fresh(1, {GenerateMoves});
      ASSERT_EQ(Fresh(1, {GenerateCaptures, GenerateQuiet}), all);
      for (Move m : all) ASSERT_TRUE(IsPseudoLegal(m)) << MoveToCoord(m);
      PlyList[2] = PlyList[1];
      GenerateMoves(1);
      RemoveIllegalMoves(1);
      const std::vector<Move> legal = Sorted(MovesOfPly(1));
      ASSERT_EQ(CountLegalMoves(1), static_cast<int>(legal.size()));
      if (IsAttacked(Board.kingSquare[side], x)) {
        ++checks;
        ASSERT_EQ(Fresh(1, {GenerateEvasions}), legal);
      }
      if (legal.empty()) break;
      Move m = legal[random() % legal.size()];
      PlayMove(side, &m);
      ASSERT_NO_FATAL_FAILURE(ExpectConsistent(MoveToCoord(m)));
      played.push_back(m);
    }
    while (!played.empty()) {
      RetractMove(Board.sideToMove, &played.back());
      played.pop_back();
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSame(Snapshot::Take(), start, "the whole game"));
  }
  EXPECT_GT(checks, 500u);
}

}  // namespace
