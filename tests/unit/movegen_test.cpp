/*
 * Checks which moves the generators produce and in what order, how illegal ones are filtered out,
 * whether a single move word fits a position, and how moves are written as text. The moves of ply
 * 1 lie in a shared list from PlyList[1] up to PlyList[2], and a generator appends at that end. A
 * test that calls a generator directly therefore first sets PlyList[2] = PlyList[1] to empty the
 * list, while ListOf gives the texts of one generator's moves. The board, ModeFlags and the
 * counter MovesGenerated are global too, so a test that changes ModeFlags sets it back to 0.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/attacks.h"
#include "board/engine_state.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board_fixture.h"

namespace {

using Texts = std::vector<std::string>;

class MoveGeneration : public ::testing::Test {
 protected:
  void SetUp() override { EnsureBoardReady(); }
};

// Looks for a text anywhere in the list, for tests in which the place of a move does not matter.
bool Contains(const Texts& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

TEST_F(MoveGeneration, StartPositionOrder) {
  SetStartPosition();
  // Within one kind, moves go by origin square and then by destination: b1 before g1, and a3 (16)
  // before c3 (18). The single pawn steps from a to h come before the double ones.
  Texts expected = {"b1a3", "b1c3", "g1f3", "g1h3", "a2a3", "b2b3", "c2c3", "d2d3", "e2e3", "f2f3",
                    "g2g3", "h2h3", "a2a4", "b2b4", "c2c4", "d2d4", "e2e4", "f2f4", "g2g4", "h2h4"};
  EXPECT_EQ(ListOf(GenerateMoves), expected);
  // Nothing can be captured here, so the quiet moves are the whole list.
  EXPECT_EQ(ListOf(GenerateQuiet), expected);
  EXPECT_TRUE(ListOf(GenerateCaptures).empty());
}

// Pieces in the order knights, king, bishops, rooks, queens, then pawns
// (single steps, double steps, captures towards a, captures towards h), then
// castling.
TEST_F(MoveGeneration, KindsOfPiecesInOrder) {
  // White has every kind of piece, and the pawn on d3 can step to d4 or take on c4 and e4, so one
  // list shows the complete order.
  ASSERT_EQ(SetPosition("4k3/8/8/8/2p1p3/3P1N2/6P1/QRB1K2R w K -"), 0);
  Texts moves = ListOf(GenerateMoves);
  // The index of a move in the list, or -1 when it is missing.
  auto position = [&](const char* text) {
    auto it = std::find(moves.begin(), moves.end(), text);
    return it == moves.end() ? -1 : static_cast<int>(it - moves.begin());
  };
  // This check anchors the chain below: the first index is at least 0 and the later ones must
  // rise, so a missing move, with its -1, breaks a comparison.
  ASSERT_GE(position("f3g1"), 0);
  EXPECT_LT(position("f3g1"), position("e1d2"));    // knight before king
  EXPECT_LT(position("e1d2"), position("c1d2"));    // king before bishop
  EXPECT_LT(position("c1d2"), position("b1b2"));    // bishop before rook
  EXPECT_LT(position("b1b2"), position("h1h2"));    // rooks by square
  EXPECT_LT(position("h1h2"), position("a1a2"));    // rooks before queen
  EXPECT_LT(position("a1a2"), position("g2g3"));    // pieces before pawns
  EXPECT_LT(position("g2g3"), position("d3d4"));    // single steps by square
  EXPECT_LT(position("d3d4"), position("g2g4"));    // single before double steps
  EXPECT_LT(position("g2g4"), position("d3c4"));    // then captures towards a
  EXPECT_LT(position("d3c4"), position("d3e4"));    // then towards h
  EXPECT_EQ(position("e1g1"), static_cast<int>(moves.size()) - 1);  // castling last
}

TEST_F(MoveGeneration, PromotionsQueenFirstPushBeforeCapture) {
  ASSERT_EQ(SetPosition("r3k3/1P6/8/8/8/8/8/4K3 w - -"), 0);
  Texts promotions = {"b7b8Q", "b7b8N", "b7b8R", "b7b8B", "b7a8Q", "b7a8N", "b7a8R", "b7a8B"};
  Texts all = ListOf(GenerateMoves);
  // White has no castling rights here, so the eight pawn moves end the list.
  Texts pawnMoves(all.end() - 8, all.end());
  EXPECT_EQ(pawnMoves, promotions);
  // A promoting push belongs to the captures although it takes nothing. GenerateQuiet must leave
  // it out, or a caller running both generators would get it twice.
  EXPECT_EQ(ListOf(GenerateCaptures), promotions);
  for (const std::string& m : ListOf(GenerateQuiet)) EXPECT_EQ(m.substr(0, 2), "e1");
  // In engine mode the promotion letter is lower case. The flag is global and is cleared again for
  // the tests that follow.
  ModeFlags = EngineMode;
  EXPECT_EQ(ListOf(GenerateCaptures)[0], "b7b8q");
  ModeFlags = 0;
}

TEST_F(MoveGeneration, EnPassantAfterADoubleStep) {
  ASSERT_EQ(SetPosition("rnbqkbnr/ppp1pppp/8/8/3p4/8/PPPPPPPP/RNBQKBNR w KQkq -"), 0);
  Move e4 = MakeMove(Sq("e2"), Sq("e4"));
  PlayMove(White, &e4);
  EXPECT_EQ(Board.epSquare, Sq("e3"));
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  std::vector<Move> moves = MovesOfPly(1);
  // The whole word is compared, since the coordinate text d4e3 would not show whether the
  // en-passant flag is set.
  Move passing = Sq("e3") | EnPassantFlag | (Sq("d4") << 6);
  EXPECT_NE(std::find(moves.begin(), moves.end(), passing), moves.end());
  PlyList[2] = PlyList[1];
  GenerateCaptures(1);
  moves = MovesOfPly(1);
  EXPECT_EQ(moves, std::vector<Move>{passing});
  RetractMove(Black, &e4);
}

// The two flags tell whether the side to move in `fen` may castle on that wing.
struct CastleCase {
  const char* fen;
  bool kingSide, queenSide;
};

// The king's path and the rook's path have different rules. On the queen side the king crosses d1
// and lands on c1, so neither may be attacked; b1 is passed by the rook alone and only has to be
// empty.
TEST_F(MoveGeneration, CastlingConditions) {
  const CastleCase cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", true, true},
      {"r3k2r/8/8/8/8/8/8/R3K2R w Qkq -", false, true},      // right gone
      {"r3k2r/8/8/8/8/8/4r3/R3K2R w KQkq -", false, false},  // in check from the rook on e2
      {"r3kr2/8/8/8/8/8/8/R3K2R w KQq -", false, true},      // f1 attacked
      {"r3k1r1/8/8/8/8/8/8/R3K2R w KQq -", false, true},     // g1 attacked
      {"r3k2r/8/8/8/8/8/8/RN2K2R w KQkq -", true, false},    // b1 occupied
      {"1r2k2r/8/8/8/8/8/8/R3K2R w KQk -", true, true},      // b1 attacked, but empty: fine
      {"3rk2r/8/8/8/8/8/8/R3K2R w KQk -", true, false},      // d1 attacked
      {"2r1k2r/8/8/8/8/8/8/R3K2R w KQk -", true, false},     // c1 attacked
      {"r3k2r/8/8/8/8/8/8/R3K1NR w KQkq -", false, true},    // g1 occupied
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", true, true},
      {"r3k2r/8/8/8/8/B7/8/R3K2R b KQkq -", false, true},    // f8 attacked by the bishop
      {"r3k2r/8/8/8/8/8/8/1R2K1R1 w KQkq -", false, false},  // rooks not at home
  };
  for (const CastleCase& c : cases) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(SetPosition(c.fen), 0) << c.fen;
    testing::internal::GetCapturedStdout();
    Texts moves = ListOf(GenerateMoves);
    Texts quiet = ListOf(GenerateQuiet);
    const bool white = Board.sideToMove == White;
    const char* kingSide = white ? "e1g1" : "e8g8";
    const char* queenSide = white ? "e1c1" : "e8c8";
    EXPECT_EQ(Contains(moves, kingSide), c.kingSide) << c.fen;
    EXPECT_EQ(Contains(moves, queenSide), c.queenSide) << c.fen;
    // Castling is a quiet move, so GenerateQuiet has to agree with the full generator in both
    // directions.
    EXPECT_EQ(Contains(quiet, kingSide), c.kingSide) << c.fen;
    EXPECT_EQ(Contains(quiet, queenSide), c.queenSide) << c.fen;
  }
  // The castling words as the move maker expects them.
  ASSERT_EQ(SetPosition("r3k2r/8/8/8/8/8/8/R3K2R w KQkq -"), 0);
  PlyList[2] = PlyList[1];
  GenerateQuiet(1);
  std::vector<Move> moves = MovesOfPly(1);
  // The king side comes first. The words differ in the destination: 0x106 is 4 * 64 + 6, e1 to g1,
  // and 0x102 is 4 * 64 + 2, e1 to c1.
  EXPECT_EQ(moves[moves.size() - 2], 0x200106);
  EXPECT_EQ(moves.back(), 0x200102);
}

TEST_F(MoveGeneration, EvasionsFromKnightAndDoubleCheck) {
  // Knight check: the knight can be taken, the king can step, nothing
  // interposes.
  ASSERT_EQ(SetPosition("4k3/8/8/8/8/3n4/8/R3K2R w KQ -"), 0);
  ASSERT_TRUE(IsAttacked(Board.kingSquare[White], Black));
  Texts evasions = ListOf(GenerateEvasions);
  // Sorting makes the comparison depend on the set of moves and not on the order of generation.
  std::sort(evasions.begin(), evasions.end());
  // Neither rook reaches d3, so king steps are all that is left. The step to f2 is missing because
  // the knight covers it, and castling is missing because the king is in check.
  EXPECT_EQ(evasions, (Texts{"e1d1", "e1d2", "e1e2", "e1f1"}));
  // Double check by rook and bishop: king moves only, even though the rook
  // on a1 could take the checking rook.
  ASSERT_EQ(SetPosition("4k3/8/8/8/1b6/8/8/R2rK3 w - -"), 0);
  evasions = ListOf(GenerateEvasions);
  std::sort(evasions.begin(), evasions.end());
  // The king may take the unprotected rook on d1. It may not go to f1, which the rook attacks
  // through e1 once the king has left, nor to d2, which both pieces cover.
  EXPECT_EQ(evasions, (Texts{"e1d1", "e1e2", "e1f2"}));
  // Interpositions by pawn steps of one and two squares; the knight on e2
  // could reach c3 but is pinned by the rook on e8.
  ASSERT_EQ(SetPosition("4r2k/8/8/b7/8/8/1PP1N3/4K3 w - -"), 0);
  evasions = ListOf(GenerateEvasions);
  std::sort(evasions.begin(), evasions.end());
  // The bishop on a5 checks through b4, c3 and d2. The pawns can fill b4 and c3; the king cannot
  // use d2, which lies on the bishop's line.
  EXPECT_EQ(evasions, (Texts{"b2b4", "c2c3", "e1d1", "e1f1", "e1f2"}));
  // A pawn interposing on the last rank promotes.
  ASSERT_EQ(SetPosition("r6K/2P5/8/8/8/8/8/k7 w - -"), 0);
  evasions = ListOf(GenerateEvasions);
  std::sort(evasions.begin(), evasions.end());
  // The square g8 is missing because it stays on the rook's rank. The block on c8 counts four
  // times, once for each promotion piece.
  EXPECT_EQ(evasions, (Texts{"c7c8B", "c7c8N", "c7c8Q", "c7c8R", "h8g7", "h8h7"}));
  // Not in check: nothing.
  SetStartPosition();
  EXPECT_TRUE(ListOf(GenerateEvasions).empty());
}

TEST_F(MoveGeneration, EvasionByEnPassant) {
  // The pawn that just stepped to d5 gives check; taking it in passing is
  // the answer besides the king moves.
  ASSERT_EQ(SetPosition("8/8/8/3pP3/4K3/8/8/k7 w - d6"), 0);
  Texts evasions = ListOf(GenerateEvasions);
  EXPECT_TRUE(Contains(evasions, "e5d6"));
  PlyList[2] = PlyList[1];
  GenerateEvasions(1);
  std::vector<Move> moves = MovesOfPly(1);
  // The destination d6 is neither the checking pawn's square nor a square between it and the king,
  // so a generator looking just at those would miss this move. The word is checked as well, to see
  // that the flag is there.
  EXPECT_NE(std::find(moves.begin(), moves.end(), Sq("d6") | EnPassantFlag | (Sq("e5") << 6)), moves.end());
}

TEST_F(MoveGeneration, RemoveIllegalMovesKeepsOrderExceptForFillers) {
  ASSERT_EQ(SetPosition("k7/8/8/8/8/8/8/K6r w - -"), 0);
  const Move up = MakeMove(Sq("a1"), Sq("a2")), diagonal = MakeMove(Sq("a1"), Sq("b2")),
             along = MakeMove(Sq("a1"), Sq("b1"));
  // Writes the given moves into the list of ply 1, runs the filter and returns what is left.
  // MovesGenerated must fall by the number of moves removed, so it counts the kept ones alone.
  auto filter = [](std::vector<Move> list) {
    MoveEntry* start = PlyList[1];
    for (size_t i = 0; i < list.size(); ++i) start[i].move = list[i];
    PlyList[2] = start + list.size();
    std::int64_t generated = MovesGenerated;
    RemoveIllegalMoves(1);
    std::vector<Move> kept = MovesOfPly(1);
    EXPECT_EQ(MovesGenerated, generated - static_cast<std::int64_t>(list.size() - kept.size()));
    return kept;
  };
  // The rook on h1 holds the first rank, so a1-b1 is the illegal move. At the end of the list it
  // is simply cut off.
  EXPECT_EQ(filter({up, diagonal, along}), (std::vector<Move>{up, diagonal}));
  // The last move fills the gap: a1-b1 goes, a1-b2 takes its place at the front, and a1-a2 stays
  // second.
  EXPECT_EQ(filter({along, up, diagonal}), (std::vector<Move>{diagonal, up}));
  // The move that fills the gap may be illegal itself, so it has to be tested before the filter
  // goes on.
  EXPECT_EQ(filter({along, along}), std::vector<Move>{});
}

TEST_F(MoveGeneration, MovesGeneratedCountsTheWholeList) {
  SetStartPosition();
  PlyList[2] = PlyList[1];
  std::int64_t before = MovesGenerated;
  GenerateCaptures(1);
  GenerateQuiet(1);  // appends: the count adds the whole list again
  EXPECT_EQ(MovesGenerated - before, 0 + 20);
  // The list is not emptied first and there are no captures to add, yet its 20 moves are counted
  // again: 20 + 20 = 40.
  GenerateCaptures(1);
  EXPECT_EQ(MovesGenerated - before, 40);
}

// A move word and whether IsPseudoLegal must accept it in `fen`; `why` names the case when the
// check fails.
struct WordCase {
  const char* fen;
  Move word;
  bool playable;
  const char* why;
};

// Takes square numbers, rank * 8 + file from zero: W(6, 21) is g1 to f3, since 21 = 2 * 8 + 5.
constexpr Move W(int from, int to) { return MakeMove(from, to); }

// Pseudo-legal leaves open whether the king ends up attacked: the step e1-d1 passes although the
// knight on c3 covers d1. Castling is stricter, and the same attack on d1 rules out e1-c1.
TEST_F(MoveGeneration, IsPseudoLegalWords) {
  // One position serves many rows: pawns on b7 and g7 ready to promote, en passant open on d6, and
  // a knight on g1 that blocks castling on the king side.
  const char* open = "r3k2r/1P4P1/8/3pP3/8/2n5/8/R3K1NR w KQkq d6";
  const WordCase cases[] = {
      {open, W(6, 21), true, "knight g1-f3"},
      {open, W(6, 12), true, "knight g1-e2"},
      {open, W(6, 23), true, "knight g1-h3"},
      {open, W(6, 7), false, "knight onto its own rook"},
      {open, W(6, 22), false, "knight moving like a pawn"},
      {open, W(20, 28), false, "from an empty square"},
      {open, W(18, 3), false, "the opponent's knight"},
      {open, W(0, 24), true, "rook a1-a4"},
      {open, W(0, 9), false, "rook moving diagonally"},
      {open, W(0, 56), true, "rook a1xa8"},
      {open, W(7, 63), true, "rook h1xh8 along the open file"},
      {"4k3/8/8/8/8/8/7P/4K2R w K -", W(7, 63), false, "rook h1-h8 through its own pawn"},
      {open, W(36, 44), true, "pawn e5-e6"},
      {open, W(36, 52), false, "pawn two squares from the fifth rank"},
      {open, Sq("d6") | EnPassantFlag | (36 << 6), true, "en passant e5xd6"},
      {open, W(36, 43), false, "e5xd6 without the en-passant flag"},
      {open, Sq("f6") | EnPassantFlag | (36 << 6), false, "en passant onto the wrong square"},
      {open, W(49, 57) | (Queen << 12), true, "b7-b8=Q"},
      {open, W(49, 56) | (Knight << 12), true, "b7xa8=N"},
      {open, W(49, 57), false, "b7-b8 without a promotion piece"},
      {open, W(49, 57) | (King << 12), false, "promotion to a king"},
      {open, W(49, 57) | (7 << 12), false, "promotion to pattern 7"},
      {open, W(36, 44) | (Queen << 12), false, "promotion on the sixth rank"},
      {open, W(6, 21) | (Queen << 12), false, "promotion of a knight"},
      {open, 0x200102, false, "e1-c1 with d1 attacked by the knight"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", 0x200102, true, "e1-c1"},
      {open, 0x200106, false, "e1-g1 with g1 occupied"},
      {open, W(4, 2), false, "e1-c1 without the castling flag"},
      {open, W(4, 3) | CastleFlag, false, "a king step with the castling flag"},
      {open, W(4, 3), true, "king e1-d1"},
      {open, W(0, 3) | CastleFlag, false, "castling flag on a rook move"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w Qkq -", 0x200106, false, "e1-g1 after the right was lost"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", 0x200106, true, "e1-g1"},
      {"r3k2r/8/8/8/8/8/8/R3K3 w KQkq -", 0x200106, false, "e1-g1 without the rook on h1"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", 0x200f3e, true, "e8-g8"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", 0x200106, false, "White's castling with Black to move"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", 0x200f3a, false, "Black's castling with White to move"},
      {"r3kr2/8/8/8/8/8/8/R3K2R w KQq -", 0x200106, false, "e1-g1 across an attacked f1"},
      {"4k3/8/8/8/8/8/4P3/4K3 w - -", W(12, 28), true, "e2-e4"},
      {"4k3/8/8/8/8/4n3/4P3/4K3 w - -", W(12, 28), false, "e2-e4 through a piece"},
      {"4k3/8/8/8/4n3/8/4P3/4K3 w - -", W(12, 28), false, "e2-e4 onto a piece"},
      {"4k3/8/8/8/8/8/4P3/4K3 w - -", W(12, 19), false, "pawn capture onto an empty square"},
      {"4k3/4p3/8/8/8/8/8/4K3 b - -", W(52, 36), true, "e7-e5"},
      {"4k3/4p3/8/8/8/8/8/4K3 b - -", W(52, 60), false, "a pawn moving backwards"},
  };
  for (const WordCase& c : cases) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(SetPosition(c.fen), 0) << c.fen;
    testing::internal::GetCapturedStdout();
    // The word is only examined, not played, so nothing has to be retracted before the next case
    // sets its position.
    EXPECT_EQ(IsPseudoLegal(c.word), c.playable) << c.why;
  }
}

TEST_F(MoveGeneration, CoordinateText) {
  // Castling is written as the king's own move, without a sign for the flag.
  EXPECT_STREQ(MoveToCoord(0x200106), "e1g1");
  EXPECT_STREQ(MoveToCoord(0x200f3a), "e8c8");
  EXPECT_STREQ(MoveToCoord(W(52, 60) | (Queen << 12)), "e7e8Q");
  // The captured rook in bits 15 and up leaves no trace in the text; the promotion letter is the
  // only addition to the two squares.
  EXPECT_STREQ(MoveToCoord(W(52, 61) | (Knight << 12) | (Rook << 15)), "e7f8N");
  ModeFlags = EngineMode;
  EXPECT_STREQ(MoveToCoord(W(52, 60) | (Queen << 12)), "e7e8q");
  // Engine mode changes the promotion letter alone, so a plain move reads the same in both modes.
  EXPECT_STREQ(MoveToCoord(W(12, 28)), "e2e4");
  ModeFlags = 0;
}

}  // namespace
