/*
 * Plays moves on the shared global board and takes them back, checking pieces, material, castling
 * rights, keys and game history after the steps. A test that plays moves first sets its own
 * position, then hands a move word to PlayMove with the mover's colour and to RetractMove with the
 * other colour, the side then to move. The word goes by pointer because PlayMove writes the
 * captured piece into it, so the same variable must serve both calls. Moves come back in the
 * reverse of the order they were played.
 */
#include <gtest/gtest.h>

#include "board/makemove.h"
#include "board_fixture.h"

namespace {

// In a fixture named plain MakeMove, that name would mean the class inside the test bodies and
// hide the call that builds a move word.
class MakeMove_ : public ::testing::Test {
 protected:
  void SetUp() override { EnsureBoardReady(); }
};

TEST_F(MakeMove_, DoubleStepSetsTheEnPassantSquare) {
  SetStartPosition();
  Move m = MakeMove(Sq("e2"), Sq("e4"));
  PlayMove(White, &m);
  // Squares count from a1 = 0 along the ranks, so e3 is 2 * 8 + 4 = 20. It is set even though no
  // black pawn could take there.
  EXPECT_EQ(Board.epSquare, 20);
  EXPECT_EQ(LastIrreversible, 0);  // the index of this pawn move
  EXPECT_EQ(HistoryTop, 0);
  // The count of moves travels with the piece: it leaves e2 and arrives on e4 one higher.
  EXPECT_EQ(TimesMoved[Sq("e4")], 1);
  EXPECT_EQ(TimesMoved[Sq("e2")], 0);
  EXPECT_EQ(Board.sideToMove, Black);
  EXPECT_EQ(GameHistory[0].comment, nullptr);
  // A knight move afterwards is reversible and clears the en-passant square.
  Move n = MakeMove(Sq("g8"), Sq("f6"));
  PlayMove(Black, &n);
  EXPECT_EQ(Board.epSquare, -1);
  EXPECT_EQ(LastIrreversible, 0);
  EXPECT_EQ(HistoryTop, 1);
  RetractMove(White, &n);
  RetractMove(Black, &m);
  // HistoryTop is the index of the last move played, so -1 means that none is left.
  EXPECT_EQ(HistoryTop, -1);
}

TEST_F(MakeMove_, CastlingMovesTheRookAndClearsBothRights) {
  ASSERT_EQ(SetPosition("r3k2r/8/8/8/8/8/8/R3K2R w KQkq -"), 0);
  const Key64 before = PositionKey;
  // The low six bits are the destination and the next six the origin: 0x106 = 4 * 64 + 6, e1 to
  // g1. The bit 0x200000 marks castling.
  Move m = 0x200106;
  PlayMove(White, &m);
  EXPECT_EQ(PieceOn[Sq("g1")], King);
  EXPECT_EQ(PieceOn[Sq("f1")], Rook);
  EXPECT_EQ(PieceOn[Sq("h1")], Empty);
  EXPECT_EQ(PieceOn[Sq("e1")], Empty);
  EXPECT_EQ(Board.kingSquare[White], Sq("g1"));
  EXPECT_EQ(Board.hasCastled[White], 1);
  EXPECT_EQ(Board.castleRights, BlackKingside | BlackQueenside);
  EXPECT_EQ(TimesMoved[Sq("f1")], 1);
  EXPECT_EQ(TimesMoved[Sq("g1")], 1);
  EXPECT_EQ(LastIrreversible, 0);  // castling counts as irreversible
  // One move shifts two pieces and drops two rights, so the key changes by four piece keys,
  // White's two castling keys and the side-to-move key.
  EXPECT_EQ(PositionKey, before ^ PieceKeys[White][King][4] ^ PieceKeys[White][King][6] ^
                             PieceKeys[White][Rook][7] ^ PieceKeys[White][Rook][5] ^ CastleKeys[0] ^ CastleKeys[1] ^
                             BlackToMoveKey);
  RetractMove(Black, &m);
  EXPECT_EQ(TimesMoved[Sq("e1")], 0);
  EXPECT_EQ(TimesMoved[Sq("h1")], 0);
  EXPECT_EQ(PieceOn[Sq("h1")], Rook);
  EXPECT_EQ(Board.hasCastled[White], 0);
  EXPECT_EQ(Board.castleRights, 15);
  EXPECT_EQ(PositionKey, before);
}

TEST_F(MakeMove_, EnPassantRemovesThePawnBeside) {
  ASSERT_EQ(SetPosition("4k3/3p4/8/4P3/8/8/8/4K3 b - -"), 0);
  Move d5 = MakeMove(Sq("d7"), Sq("d5"));
  PlayMove(Black, &d5);
  ASSERT_EQ(Board.epSquare, Sq("d6"));
  const int blackMaterial = Board.materialTotal[Black];
  Move take = Sq("d6") | EnPassantFlag | (Sq("e5") << 6);
  PlayMove(White, &take);
  // The pawn taken stands one rank behind the destination: White lands on d6 and d5 is emptied.
  EXPECT_EQ(PieceOn[Sq("d5")], Empty);
  EXPECT_EQ(PieceOn[Sq("d6")], Pawn);
  EXPECT_EQ(Board.pieceSets[Black][Pawn], 0u);
  EXPECT_EQ(Board.materialTotal[Black], blackMaterial - 100);
  // The captured field describes the destination square, which was empty. RetractMove still has to
  // bring the pawn back to d5, which the flag in the word makes possible.
  EXPECT_EQ(CapturedPiece(GameHistory[HistoryTop].move), Empty);
  EXPECT_EQ(CaptureCount[White], 1);
  EXPECT_EQ(LastIrreversible, HistoryTop);
  RetractMove(Black, &take);
  EXPECT_EQ(PieceOn[Sq("d5")], Pawn);
  EXPECT_EQ(CaptureCount[White], 0);
  EXPECT_EQ(Board.materialTotal[Black], blackMaterial);
}

// One move from `from` to `to` in `fen`, with the mask of castling rights that must remain after
// it.
struct RightsCase {
  const char* fen;
  const char* from;
  const char* to;
  int rightsAfter;
};

TEST_F(MakeMove_, CastlingRightsLostByMovesAndCaptures) {
  const RightsCase cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "h1", "h5", WhiteQueenside | BlackKingside | BlackQueenside},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "a1", "a5", WhiteKingside | BlackKingside | BlackQueenside},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1", "e2", BlackKingside | BlackQueenside},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "h1", "h8", WhiteQueenside | BlackQueenside},  // both rooks' rights go
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "a8", "a1", WhiteKingside | BlackKingside},
      {"r3k2r/6N1/8/8/8/8/8/R3K2R w KQkq -", "g7", "h5", 15},
      // A knight captured on h8 is not the rook of the right, which stays.
      {"r3k2n/6B1/8/8/8/8/8/R3K2R w KQkq -", "g7", "h8", 15},
      {"r3k2r/6B1/8/8/8/8/8/R3K2R w KQkq -", "g7", "h8", WhiteKingside | WhiteQueenside | BlackQueenside},
  };
  for (const RightsCase& c : cases) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(SetPosition(c.fen), 0) << c.fen;
    testing::internal::GetCapturedStdout();
    const Key64 key = PositionKey;
    const int rightsBefore = Board.castleRights;
    Move m = MakeMove(Sq(c.from), Sq(c.to));
    PlayMove(Board.sideToMove, &m);
    EXPECT_EQ(Board.castleRights, c.rightsAfter) << c.fen << " " << c.from << c.to;
    // ComputeKeys overwrites PositionKey, so the key that PlayMove updated step by step is saved
    // before the full computation.
    Key64 incremental = PositionKey;
    ComputeKeys();
    EXPECT_EQ(incremental, PositionKey) << c.fen;
    // PlayMove has switched sideToMove, so the same expression now names the opponent of the
    // mover, as RetractMove expects.
    RetractMove(Board.sideToMove, &m);
    EXPECT_EQ(Board.castleRights, rightsBefore);
    EXPECT_EQ(PositionKey, key);
  }
}

TEST_F(MakeMove_, PromotionWithCapture) {
  ASSERT_EQ(SetPosition("3rk3/4P3/8/8/8/8/8/4K3 w - -"), 0);
  const int whiteTotal = Board.materialTotal[White], whitePieces = Board.materialPieces[White];
  const int blackTotal = Board.materialTotal[Black], blackPieces = Board.materialPieces[Black];
  Move m = MakeMove(Sq("e7"), Sq("d8")) | (Knight << 12);
  PlayMove(White, &m);
  // The pawn's 100 goes and the knight's 350 comes, a gain of 250. The materialPieces sum leaves
  // pawns out and so gains the full 350.
  EXPECT_EQ(Board.materialTotal[White], whiteTotal + 250);
  EXPECT_EQ(Board.materialPieces[White], whitePieces + 350);
  EXPECT_EQ(Board.materialTotal[Black], blackTotal - 550);
  EXPECT_EQ(Board.materialPieces[Black], blackPieces - 550);
  EXPECT_EQ(PromoPiece(m), Knight);
  EXPECT_EQ(CapturedPiece(m), Rook);
  EXPECT_EQ(PieceOn[Sq("d8")], Knight);
  EXPECT_EQ(Board.pieceSets[White][Pawn], 0u);
  EXPECT_EQ(Board.pieceSets[White][Knight], SquareBit[Sq("d8")]);
  // The only pawn has promoted, so no pawn key is left in the XOR.
  EXPECT_EQ(PawnKey, 0u);
  RetractMove(Black, &m);
  EXPECT_EQ(PieceOn[Sq("e7")], Pawn);
  EXPECT_EQ(PieceOn[Sq("d8")], Rook);
  EXPECT_EQ(Board.materialTotal[White], whiteTotal);
  EXPECT_EQ(Board.materialPieces[White], whitePieces);
  EXPECT_EQ(Board.materialTotal[Black], blackTotal);
}

TEST_F(MakeMove_, QuietPieceMovesKeepTheFiftyMoveStart) {
  ASSERT_EQ(SetPosition("4k3/8/8/8/8/8/8/R3K3 w - -"), 0);
  Move a = MakeMove(Sq("a1"), Sq("a4"));
  PlayMove(White, &a);
  Move b = MakeMove(Sq("e8"), Sq("d8"));
  PlayMove(Black, &b);
  EXPECT_EQ(LastIrreversible, 0);
  EXPECT_EQ(HistoryTop - LastIrreversible, 1);
  RetractMove(White, &b);
  RetractMove(Black, &a);
}

// A word that has been played before carries its old captured piece; playing
// it again where it takes something else must record what it takes now.
TEST_F(MakeMove_, StaleCapturedBitsAreReplaced) {
  ASSERT_EQ(SetPosition("r3k3/8/8/8/8/8/8/R3K3 w - -"), 0);
  // Bits 15 and up hold the captured piece. The word claims a knight, while a rook stands on a8.
  Move m = MakeMove(Sq("a1"), Sq("a8")) | (Knight << 15);
  PlayMove(White, &m);
  EXPECT_EQ(CapturedPiece(m), Rook);
  RetractMove(Black, &m);
  EXPECT_EQ(PieceOn[Sq("a8")], Rook);
  EXPECT_EQ(Board.pieceSets[Black][Rook], SquareBit[Sq("a8")]);
  EXPECT_EQ(Board.pieceSets[Black][Knight], 0u);
  // A stale queen left in the word of a quiet move would make RetractMove set a queen on a2.
  Move quiet = MakeMove(Sq("a1"), Sq("a2")) | (Queen << 15);
  PlayMove(White, &quiet);
  EXPECT_EQ(CapturedPiece(quiet), Empty);
  RetractMove(Black, &quiet);
  EXPECT_EQ(PieceOn[Sq("a2")], Empty);
}

TEST_F(MakeMove_, GameHistoryFull) {
  const int top = HistoryTop;
  // With the last move at index MaxGamePlies - 2, one more still fits; at MaxGamePlies - 1 the
  // game is full. The index is moved by hand without storing moves, so the old value must be put
  // back.
  HistoryTop = MaxGamePlies - 2;
  EXPECT_FALSE(GameHistoryFull());
  HistoryTop = MaxGamePlies - 1;
  EXPECT_TRUE(GameHistoryFull());
  HistoryTop = top;
  // Room behind a full game for the deepest search line.
  EXPECT_GE(HistorySize, MaxGamePlies + MaxPly + 1);
}

}  // namespace
