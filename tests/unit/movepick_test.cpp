#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "board/attacks.h"
#include "board/exchange.h"
#include "search/movepick.h"
#include "search_fixture.h"

namespace {

class MoveOrdering : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureSearchReady();
    ClearMoveOrdering(MainSearch);
    StartListsAt(3);
  }
};

// "e2e4" -> the move word.
Move M(const char* text) { return MakeMove(Sq(text), Sq(text + 2)); }

// What NextMove hands out at `ply`, in order.
std::vector<MoveEntry> Picked(int ply) {
  std::vector<MoveEntry> out;
  MainSearch.pickPhase[ply] = PickStart;
  MoveEntry* e;
  while (NextMove(MainSearch, &e, ply)) out.push_back(*e);
  return out;
}

std::vector<Move> PseudoFillLegalList() {
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  return MovesOfPly(1);
}

bool IsCaptureHere(Move m) { return PieceOn[MoveTo(m)] != Empty || (m & EnPassantFlag) || PromoPiece(m); }

// Every pseudo-legal move comes exactly once, whatever the hash move and the
// killers are: moves of this position, of other positions, captures, the
// same move twice.
TEST_F(MoveOrdering, NextMoveHandsOutEveryMoveOnce) {
  std::mt19937 random(12345);
  const char* fens[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
      "4k3/1P6/8/3pP3/8/8/6p1/4K2R w K d6",
  };
  int checked = 0;
  for (int round = 0; round < 400; ++round) {
    if (round < 5) SetPosition(fens[round]);
    else PlayRandomMoves(random, 1 + static_cast<int>(random() % 80));
    if (IsAttacked(Board.kingSquare[Board.sideToMove], Board.sideToMove ^ 1)) continue;  // NextMove is for out of check
    std::vector<Move> all = PseudoFillLegalList();
    if (all.empty()) continue;
    // Stored words from anywhere: this position's moves, with stray
    // captured bits, or made-up ones.
    auto anyWord = [&]() -> Move {
      switch (random() % 4) {
        case 0: return 0;
        case 1: return all[random() % all.size()] | (static_cast<Move>(random() % 7) << 15);
        case 2: return MakeMove(static_cast<int>(random() % 64), static_cast<int>(random() % 64));
        default: return all[random() % all.size()];
      }
    };
    const int ply = 3;
    // The list of ply 3 starts where ply 2's ends; nothing below is touched.
    MainSearch.hashMove[ply] = anyWord() & MoveIdentityMask;
    MainSearch.killerA[ply] = anyWord() & MoveIdentityMask;
    // The search never stores the same move in both killers, and the
    // second killer is not compared with the first.
    do MainSearch.killerB[ply] = anyWord() & MoveIdentityMask;
    while (MainSearch.killerB[ply] != 0 && SameMove(MainSearch.killerB[ply], MainSearch.killerA[ply]));
    if (random() % 5 == 0) MainSearch.killerA[ply] = MainSearch.hashMove[ply];
    if (random() % 5 == 0) MainSearch.killerB[ply] = MainSearch.hashMove[ply];

    std::map<Move, int> seen;
    for (const MoveEntry& e : Picked(ply)) ++seen[e.move & MoveIdentityMask];
    std::map<Move, int> expected;
    for (Move m : all) ++expected[m & MoveIdentityMask];
    ASSERT_EQ(seen, expected) << "round " << round;
    ++checked;
  }
  EXPECT_GT(checked, 300);
}

// Hash move, then captures best exchange first, then the killers, then the
// quiet moves.
TEST_F(MoveOrdering, PhasesComeInOrder) {
  // The d5 knight, defended by the e6 pawn, falls to the e4 pawn (the
  // queen backs it up: +350) but not to the queen (-650); the a7 pawn is
  // free for the rook (+100).
  SetPosition("4k3/p7/4p3/3n4/4P3/8/8/R2QK3 w - -");
  const int ply = 3;
  PlyList[ply] = PlyList[2];
  MainSearch.hashMove[ply] = M("d1d4");
  MainSearch.killerA[ply] = M("e1f2");
  MainSearch.killerB[ply] = M("e1d2");
  std::vector<MoveEntry> moves = Picked(ply);
  ASSERT_GE(moves.size(), 6u);
  EXPECT_TRUE(SameMove(moves[0].move, M("d1d4")));
  EXPECT_TRUE(SameMove(moves[1].move, M("e4d5")));  // exchange +350
  EXPECT_TRUE(SameMove(moves[2].move, M("a1a7")));  // +100
  EXPECT_TRUE(SameMove(moves[3].move, M("d1d5")));  // losing captures still come, last among them
  EXPECT_TRUE(SameMove(moves[4].move, M("e1f2")));
  EXPECT_TRUE(SameMove(moves[5].move, M("e1d2")));
  for (std::size_t i = 6; i < moves.size(); ++i) EXPECT_FALSE(IsCaptureHere(moves[i].move));
}

// A hash move that cannot be played here (a key collision) is never handed
// out; a killer that is the hash move comes once, as the hash move; a
// capture as hash move is not repeated among the captures.
TEST_F(MoveOrdering, HashMoveAndKillersOnlyWhenPlayable) {
  SetPosition("4k3/p7/4p3/3n4/4P3/8/8/R2QK3 w - -");
  const int ply = 3;
  struct Case {
    const char* hash;
    const char* killer;
    std::vector<std::string> first;
  };
  const Case cases[] = {
      {"d1d6", "e1f2", {"e4d5", "a1a7", "d1d5", "e1f2"}},  // the knight blocks d1-d6
      {"b1b2", "e1f2", {"e4d5", "a1a7", "d1d5", "e1f2"}},  // nothing on b1
      {"e1f2", "e1f2", {"e1f2", "e4d5", "a1a7", "d1d5"}},
      {"a1a7", "d1d3", {"a1a7", "e4d5", "d1d5", "d1d3"}},
  };
  for (const Case& c : cases) {
    MainSearch.hashMove[ply] = M(c.hash);
    MainSearch.killerA[ply] = M(c.killer);
    MainSearch.killerB[ply] = 0;
    std::vector<std::string> order;
    for (const MoveEntry& e : Picked(ply)) order.push_back(MoveToCoord(e.move));
    ASSERT_GE(order.size(), c.first.size());
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + c.first.size()), c.first) << c.hash;
    EXPECT_EQ(std::count(order.begin(), order.end(), c.killer), 1) << c.hash;
  }
}

TEST_F(MoveOrdering, RootMovesRankCapturesAndPiecesLeftEnPrise) {
  // The d1 queen may take the d5 knight (defended by the e6 pawn) or step
  // to d4, where the c5 pawn takes it.
  SetPosition("4k3/8/4p3/2pn4/8/8/8/3QK3 w - -");
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  RankRootMoves();
  std::map<std::string, int> score;
  for (MoveEntry* e = PlyList[1]; e < PlyList[2]; ++e) score[MoveToCoord(e->move)] = e->score;
  const int centreD4 = ManhattanDistance[Sq("d1")][Sq("d5")] - ManhattanDistance[Sq("d4")][Sq("e4")];
  EXPECT_EQ(score["d1d4"], -1100 - 3000 + centreD4);  // the queen is lost for nothing
  const int centreD5 = ManhattanDistance[Sq("d1")][Sq("d5")] - ManhattanDistance[Sq("d5")][Sq("e4")];
  EXPECT_EQ(score["d1d5"], StaticExchange(M("d1d5")) - 1000 + centreD5);
  EXPECT_LT(score["d1d4"], -3000 - 1000);
}

TEST_F(MoveOrdering, QuiescenceCapturesLosingOnesMarked) {
  // The queen may take the b7 pawn, which the c8 bishop defends, and the e5
  // pawn may take the d6 knight.
  SetPosition("2b1k3/1p6/3n4/4P3/8/8/8/1Q2K3 w - -");
  PlyList[2] = PlyList[1];
  GenerateCaptures(1);
  RankCaptures(1);
  std::map<std::string, int> score;
  for (MoveEntry* e = PlyList[1]; e < PlyList[2]; ++e) score[MoveToCoord(e->move)] = e->score;
  EXPECT_EQ(score["b1b7"], LosingCapture);
  EXPECT_EQ(score["e5d6"], 350 - 100);
}

TEST_F(MoveOrdering, SortedPickerHandsOutBestFirstOnce) {
  SetPosition("4k3/8/8/8/8/8/8/R3K2R w KQ -");
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  int n = 0;
  for (MoveEntry* e = PlyList[1]; e < PlyList[2]; ++e) e->score = (n++ * 37) % 11;
  MainSearch.pickPhase[1] = PickStart;
  MoveEntry* e;
  std::vector<int> scores;
  while (PickNextSorted(MainSearch, &e, 1)) scores.push_back(e->score);
  EXPECT_EQ(static_cast<int>(scores.size()), n);
  EXPECT_TRUE(std::is_sorted(scores.rbegin(), scores.rend()));
  EXPECT_EQ(PickNextSorted(MainSearch, &e, 1), 0);
}

}  // namespace
