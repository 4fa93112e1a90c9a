/*
 * Checks how a position is set up and judged: the board, keys, history and mode flags after a new
 * game, after a history reset and after reading a line of text. The functions under test work on
 * process-wide globals, chiefly Board, PositionKey, GameHistory and ModeFlags, so each test loads
 * its own position first. ReadEpdLine accepts impossible positions too; judging them is left to
 * PositionIsValid, PositionProblem and CheckBoard, the last of which also prints a message and
 * sets GameOver.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/engine_state.h"
#include "board/makemove.h"
#include "board_fixture.h"

namespace {

class Setup : public ::testing::Test {
 protected:
  // The flags are cleared on both sides of a test because they outlive it: a leftover EngineMode
  // would change the message CheckBoard prints, and a leftover GameOver would upset the checks of
  // that flag.
  void SetUp() override {
    EnsureBoardReady();
    ModeFlags = 0;
  }
  void TearDown() override { ModeFlags = 0; }
};

TEST_F(Setup, NewGameStartingPosition) {
  Move m = MakeMove(Sq("e2"), Sq("e4"));
  SetStartPosition();
  PlayMove(White, &m);  // NewGame must undo whatever came before
  NewGame();
  EXPECT_EQ(Board.colourSets[White], RankMask[0] | RankMask[1]);
  EXPECT_EQ(Board.colourSets[Black], RankMask[6] | RankMask[7]);
  EXPECT_EQ(CountSquares(Board.occupied), 32);
  // Squares count along the ranks from a1 = 0, so e1 is 4 and e8 is 7 * 8 + 4 = 60.
  EXPECT_EQ(PieceOn[4], King);
  EXPECT_EQ(PieceOn[60], King);
  EXPECT_EQ(PieceOn[3], Queen);
  EXPECT_EQ(Board.kingSquare[White], 4);
  EXPECT_EQ(Board.kingSquare[Black], 60);
  // Total less pieces is 4400 - 3600 = 800, which is 100 for each of the eight pawns.
  EXPECT_EQ(Board.materialTotal[White], 4400);
  EXPECT_EQ(Board.materialTotal[Black], 4400);
  EXPECT_EQ(Board.materialPieces[White], 3600);
  EXPECT_EQ(Board.materialPieces[Black], 3600);
  EXPECT_EQ(Board.castleRights, 15);
  EXPECT_EQ(Board.epSquare, -1);
  EXPECT_EQ(Board.sideToMove, White);
  EXPECT_EQ(HistoryTop, -1);
  EXPECT_EQ(LastIrreversible, 0);
  EXPECT_EQ(Phase, 1);
  EXPECT_EQ(PlyList[0], MoveStore);
  EXPECT_EQ(PlyList[1], MoveStore);
  EXPECT_TRUE(IsSet(HashOn));
  EXPECT_TRUE(IsSet(NullMoveOn));
  for (int s = 0; s < 64; ++s) EXPECT_EQ(TimesMoved[s], 0);
  const Key64 key = PositionKey;
  // Slot 0 holds the current key even though HistoryTop is -1, meaning that no move has been
  // played.
  EXPECT_EQ(GameHistory[0].keyBefore, key);
  ComputeKeys();
  EXPECT_EQ(PositionKey, key);
  // The start position read from text is the same position.
  const Position started = Board;
  ASSERT_EQ(ReadEpdLine("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -"), 0);
  EXPECT_EQ(PositionKey, key);
  EXPECT_EQ(Board.occFiles, started.occFiles);
  EXPECT_EQ(Board.occDiagonals, started.occDiagonals);
  EXPECT_EQ(Board.occAntiDiagonals, started.occAntiDiagonals);
}

TEST_F(Setup, ResetHistoryStartsAfresh) {
  SetStartPosition();
  Move m = MakeMove(Sq("e2"), Sq("e4"));
  PlayMove(White, &m);
  Move n = MakeMove(Sq("d7"), Sq("d5"));
  PlayMove(Black, &n);
  Move x = MakeMove(Sq("e4"), Sq("d5"));
  PlayMove(White, &x);
  // Without a capture counted here, the zero expected after the reset would prove nothing.
  ASSERT_EQ(CaptureCount[White], 1);
  SetMode(GameOver);
  ResetHistory();
  EXPECT_FALSE(IsSet(GameOver));
  EXPECT_EQ(HistoryTop, -1);
  EXPECT_EQ(LastIrreversible, 0);
  EXPECT_EQ(CaptureCount[White], 0);
  EXPECT_EQ(GameHistory[0].keyBefore, PositionKey);
  EXPECT_EQ(PieceOn[Sq("d5")], Pawn);  // the position itself stays
}

// In PositionCheck `why` only labels a failure; in PositionProblemSaysWhatIsWrong it is the exact
// text expected, so rewording it there breaks the test.
struct ValidityCase {
  const char* fen;
  bool valid;
  const char* why;
};

TEST_F(Setup, PositionCheck) {
  const ValidityCase cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", true, "start"},
      {"4k3/8/8/8/8/8/8/8 w - -", false, "no white king"},
      {"4k3/8/8/8/8/8/8/K3K3 w - -", false, "two white kings"},
      {"8/8/8/8/8/8/8/8 w - -", false, "empty board"},
      {"4k3/4Q3/8/8/8/8/8/4K3 w - -", false, "the side not to move is in check"},
      {"4k3/4Q3/8/8/8/8/8/4K3 b - -", true, "the side to move is in check"},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", true, "en passant behind the pawn"},
      {"4k3/8/8/4P3/8/8/8/4K3 w - d6", false, "en passant without the pawn"},
      {"4k3/8/8/8/3pP3/8/8/4K3 b - e3", true, "en passant for Black"},
      {"4k3/8/8/8/4P3/8/8/4K3 b - d3", false, "en passant for Black without the pawn"},
      {"4k3/8/8/8/8/8/8/R3K2R w KQ -", true, "both white rights"},
      {"4k3/8/8/8/8/8/8/R3K3 w KQ -", false, "a right without its rook"},
      {"4k3/8/8/8/8/8/8/R2K3R w Q -", false, "a right without the king at home"},
      {"r3k2r/8/8/8/8/8/8/4K3 w kq -", true, "both black rights"},
      {"r3k2n/8/8/8/8/8/8/4K3 w kq -", false, "a knight where the rook should be"},
      {"r2k3r/8/8/8/8/8/8/4K3 w q -", false, "a black right without the king at home"},
      {"P3k3/8/8/8/8/8/8/4K3 w - -", false, "a white pawn on the last rank"},
      {"4k3/8/8/8/8/8/8/p3K3 b - -", false, "a black pawn on the first rank"},
      {"4k3/8/8/8/8/8/PPPPPPPP/QQQQKQQQ w - -", true, "sixteen white men"},
      {"4k3/8/8/8/8/7P/PPPPPPPP/QQQQKQQQ w - -", false, "seventeen white men"},
  };
  for (const ValidityCase& c : cases) {
    // Reading must succeed even for the illegal cases, otherwise the verdict below would be about
    // whatever position was loaded before.
    ASSERT_EQ(ReadEpdLine(c.fen), 0) << c.fen;
    EXPECT_EQ(PositionIsValid(), c.valid) << c.why;
  }
}

TEST_F(Setup, PositionProblemSaysWhatIsWrong) {
  // The e3 case has a white pawn on e4 but White to move. The pawn that has just passed must
  // belong to the side not to move, so the square is refused.
  const ValidityCase cases[] = {
      {"4k3/8/8/8/8/8/8/8 w - -", false, "no white king"},
      {"8/8/8/8/8/8/8/4K3 w - -", false, "no black king"},
      {"4k3/8/8/8/8/8/8/K3K3 w - -", false, "two white kings"},
      {"kk6/8/8/8/8/8/8/4K3 w - -", false, "two black kings"},
      {"4k3/8/8/8/8/8/8/P3K3 w - -", false, "a pawn on the first or last rank"},
      {"4k3/8/8/8/8/7P/PPPPPPPP/QQQQKQQQ w - -", false, "more than 16 white men"},
      {"4k3/4Q3/8/8/8/8/8/4K3 w - -", false, "the side not to move is in check"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e3", false,
       "no pawn has just passed the en-passant square"},
      {"4k3/8/8/8/8/8/8/R3K3 w KQ -", false, "a castling right without its king and rook at home"},
  };
  for (const ValidityCase& c : cases) {
    ASSERT_EQ(ReadEpdLine(c.fen), 0) << c.fen;
    ASSERT_NE(PositionProblem(), nullptr) << c.fen;
    EXPECT_STREQ(PositionProblem(), c.why) << c.fen;
  }
}

TEST_F(Setup, CheckBoardReportsAndEndsTheGame) {
  ASSERT_EQ(ReadEpdLine("4k3/8/8/8/8/8/8/8 w - -"), 0);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(CheckBoard());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Board is wrong!\n");
  EXPECT_TRUE(IsSet(GameOver));

  // The assignment replaces all flags, so the GameOver set by the first check goes too. The board
  // without a white king is still loaded, which is why ResetHistory finds it illegal.
  ModeFlags = EngineMode;
  testing::internal::CaptureStdout();
  ResetHistory();  // clears GameOver, then the check sets it again
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "tellusererror Illegal position\n");
  EXPECT_TRUE(IsSet(GameOver));

  ModeFlags = 0;
  SetStartPosition();
  testing::internal::CaptureStdout();
  EXPECT_TRUE(CheckBoard());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(IsSet(GameOver));
}

// A man counts as unmoved (0) when its kind starts the game on that square, and as moved once (1)
// otherwise. The knight on d4 and the king on h1, a rook's square, give 1; the empty a1 gives 0.
TEST_F(Setup, GuessedMoveCounts) {
  ASSERT_EQ(ReadEpdLine("3q4/8/8/8/3N4/8/8/4K2k w - -"), 0);
  EXPECT_EQ(TimesMoved[Sq("d8")], 0);  // a queen stands there at the start; colour is not compared
  EXPECT_EQ(TimesMoved[Sq("d4")], 1);
  EXPECT_EQ(TimesMoved[Sq("e1")], 0);
  EXPECT_EQ(TimesMoved[Sq("h1")], 1);
  EXPECT_EQ(TimesMoved[Sq("a1")], 0);
}

}  // namespace
