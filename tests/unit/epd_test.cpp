/*
 * Checks how ReadEpdLine turns a line of text into the global board, its keys and the id and bm
 * texts, returning 0 for a readable line and 1 for a format error. The board outlives each call,
 * so several tests read one line after another and look for remains of the one before. The last
 * test goes through SetPosition instead, which also judges whether the position makes sense, and
 * then lets Walk play moves on the odd boards that result.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "board/attacks.h"
#include "board/engine_state.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board_fixture.h"

namespace {

class ReadEpd : public ::testing::Test {
 protected:
  void SetUp() override { EnsureBoardReady(); }
};

struct FormatCase {
  const char* line;
  int result;
  const char* why;
};

TEST_F(ReadEpd, AcceptsAndRejects) {
  // Only the form is judged here: a board without kings passes as long as each rank adds up to
  // eight squares. 44p makes 4 + 4 + 1 = 9 and fails.
  const FormatCase cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 0, "EPD fields"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0, "FEN counters"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", 1, "side letter at the end"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w ", 1, "nothing after the side"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq -", 1, "no such side"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR wb KQkq -", 1, "side not followed by a space"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e4", 1, "en passant on the fourth rank"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3", 0, "en passant on the third rank"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq i3", 1, "no such file"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq", 1, "no en-passant field"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQxq -", 1, "no such castling letter"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w -- -", 1, "dash not followed by a space"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - -", 0, "no rights"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w  -", 0, "an empty castling field"},
      {"8p/8/8/8/8/8/8/8 w - -", 1, "a rank of nine squares"},
      {"44p/8/8/8/8/8/8/8 w - -", 1, "a rank of nine squares by digits"},
      {"9/8/8/8/8/8/8/8 w - -", 1, "a digit past the edge"},
      {"7/8/8/8/8/8/8/8 w - -", 1, "a rank of seven squares"},
      {"8/8/8/8/8/8/8/8/ w - -", 0, "a ninth, empty rank"},
      {"8/8/8/8/8/8/8/8/p w - -", 1, "a ninth rank with a piece"},
      {"4k3/8/8 w - -", 1, "fewer than eight ranks"},
      {" w - -", 1, "an empty placement"},
      {"4k3/8/8/8/8/8/8/4K3", 1, "the text ends in the placement"},
      {"", 1, "an empty line"},
      {"4k3/8/8/8/8/8/8/3xK3 w - -", 1, "an unknown letter"},
      {"4k3/8/8/8/8/8/8/400K3 w - -", 1, "a zero"},
      {"4k3/8/8/8/8/8/8/4K3 w - -x", 1, "text glued to the en-passant field"},
      {"hello", 1, "no position at all"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(ReadEpdLine(c.line), c.result) << c.why << ": " << c.line;
}

TEST_F(ReadEpd, Fields) {
  ASSERT_EQ(ReadEpdLine("r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6 bm Nf3; id \"t1\";"), 0);
  EXPECT_EQ(Board.sideToMove, White);
  EXPECT_EQ(Board.castleRights, WhiteKingside | BlackQueenside);
  EXPECT_EQ(Board.epSquare, Sq("d6"));
  // The semicolon ends the operand and is dropped, while the quotes around an id are kept.
  EXPECT_STREQ(EpdBestMove, "Nf3");
  EXPECT_STREQ(EpdId, "\"t1\"");
  EXPECT_EQ(PieceOn[Sq("a8")], Rook);
  EXPECT_TRUE(Board.colourSets[Black] & SquareBit[Sq("a8")]);
  EXPECT_EQ(PieceOn[Sq("e5")], Pawn);
  EXPECT_TRUE(Board.colourSets[White] & SquareBit[Sq("e5")]);
  EXPECT_EQ(Board.kingSquare[White], Sq("e1"));
  EXPECT_EQ(Board.kingSquare[Black], Sq("e8"));
  // Two rooks at 550 and a pawn at 100; materialPieces leaves the pawn out.
  EXPECT_EQ(Board.materialTotal[White], 1200);
  EXPECT_EQ(Board.materialPieces[White], 1100);
  // Both sides together have 2400. The division is integral, so 2400 / 1150 gives 2 and the phase
  // is 6.
  EXPECT_EQ(Phase, 8 - 2400 / 1150);
  ASSERT_EQ(ReadEpdLine("8/6p1/8/8/8/8/8/4K2k b - -"), 0);
  EXPECT_EQ(Board.occupied, SetOf({"g7", "e1", "h1"}));
  EXPECT_EQ(Board.sideToMove, Black);
  EXPECT_EQ(EpdBestMove[0], '\0');  // emptied by every line that parses
  // The FEN counters give the game's first move number.
  ASSERT_EQ(ReadEpdLine("4k3/8/8/8/8/8/8/4K3 b - - 7 42"), 0);
  EXPECT_EQ(GameStartHalfmoves, 7);
  EXPECT_EQ(GameStartMoveNumber, 42);
  ASSERT_EQ(ReadEpdLine("4k3/8/8/8/8/8/8/4K3 b - - bm Kd7;"), 0);
  // With an operation in place of the counters the move number goes back to 1; the 42 of the line
  // before must not stay.
  EXPECT_EQ(GameStartMoveNumber, 1);
}

TEST_F(ReadEpd, OperationsKeepTheirTextAndFormatErrorsKeepTheOldOnes) {
  ASSERT_EQ(ReadEpdLine("4k3/8/8/8/8/8/8/4K3 w - - id WAC.001; bm Qg6 Qh5;"), 0);
  EXPECT_STREQ(EpdBestMove, "Qg6 Qh5");
  EXPECT_STREQ(EpdId, "WAC.001");
  ASSERT_EQ(ReadEpdLine("4k3/8/8/8/8/8/8/4K3 w - - bm"), 0);
  EXPECT_STREQ(EpdBestMove, "");
  ASSERT_EQ(ReadEpdLine("4k3/8/8/8/8/8/8/4K3 w - - bm Ke2; id 12345678901234567890123456789012345;"), 0);
  EXPECT_STREQ(EpdBestMove, "Ke2");
  EXPECT_EQ(std::strlen(EpdId), 31u);
  ASSERT_EQ(ReadEpdLine("4k3/8/8/8/8/8/8/4K3 x - - bm Kd2;"), 1);
  // The bad side letter stops the reader before the operations, so this text still belongs to the
  // earlier line. A caller has to look at the return value before using it.
  EXPECT_STREQ(EpdBestMove, "Ke2");
}

TEST_F(ReadEpd, KeysAndPhaseDescribeTheNewPosition) {
  ASSERT_EQ(ReadEpdLine("4k3/8/8/8/8/8/4P3/4K3 b - -"), 0);
  const Key64 key = PositionKey, pawnKey = PawnKey;
  EXPECT_EQ(pawnKey, PieceKeys[White][Pawn][Sq("e2")]);
  // Squares 4 and 60 are e1 and e8. Without castling rights or an en-passant square, only the
  // pawn, the kings and the side to move enter the key.
  EXPECT_EQ(key, pawnKey ^ PieceKeys[White][King][4] ^ PieceKeys[Black][King][60] ^ BlackToMoveKey);
  EXPECT_EQ(Phase, 8);
}

// After a format error the board holds what the text described up to the
// error, with every view of it in agreement, so that nothing that runs next
// works on a mixture of two positions.
TEST_F(ReadEpd, AFormatErrorLeavesACoherentBoard) {
  // Starts from a full board so that leftovers would show: d1 held the queen and has to be empty
  // after the error.
  SetStartPosition();
  ASSERT_EQ(ReadEpdLine("4k3/8/8/8/8/8/8/4K2Rx"), 1);
  EXPECT_EQ(Board.occupied, SetOf({"e8", "e1", "h1"}));
  EXPECT_EQ(PieceOn[Sq("d1")], Empty);
  EXPECT_EQ(PieceOn[Sq("h1")], Rook);
  EXPECT_EQ(Board.kingSquare[White], Sq("e1"));
  const Key64 key = PositionKey;
  // Computes the key afresh from the board as it stands; a difference would mean that the error
  // had left a stale key behind.
  ComputeKeys();
  EXPECT_EQ(PositionKey, key);
  ASSERT_EQ(ReadEpdLine("4k3/8/8/8/8/8/8/4K2R b Kx -"), 1);
  EXPECT_EQ(Board.sideToMove, Black);
  EXPECT_EQ(Board.castleRights, WhiteKingside);
  EXPECT_EQ(Board.materialTotal[White], 550);
  EXPECT_EQ(Board.materialPieces[White], 550);
}

// Positions that are no chess positions are set up all the same, reported
// by the position check, and everything that runs on them afterwards (the
// generators, the move maker, the attack queries) stays within the board.
std::uint64_t Walk(int depth, int ply) {
  const int side = Board.sideToMove, x = side ^ 1;
  // An end equal to the start gives the ply an empty list before the generators run.
  PlyList[ply + 1] = PlyList[ply];
  GenerateMoves(ply);
  GenerateEvasions(ply);
  GenerateCaptures(ply);
  GenerateQuiet(ply);
  RemoveIllegalMoves(ply);
  QueenContactThreat(side);
  QueenContactThreat(x);
  for (int s = 0; s < 64; ++s) {
    PieceAttacks(s, side);
    ExposesKing(s, side);
  }
  std::uint64_t nodes = 0;
  for (MoveEntry* e = PlyList[ply]; e < PlyList[ply + 1]; ++e) {
    EXPECT_TRUE(IsPseudoLegal(e->move & ~CapturedMask)) << MoveToCoord(e->move);
    PlayMove(side, &e->move);
    nodes += depth > 1 ? Walk(depth - 1, ply + 1) : 1;
    // The side to move is now x, so the undo takes x. It has to come before the next entry, whose
    // move was generated for the board as it was.
    RetractMove(x, &e->move);
  }
  return nodes;
}

struct OddCase {
  const char* line;
  bool reported;  // whether the position check refuses it
};

TEST_F(ReadEpd, OddPositionsAreReportedAndHarmless) {
  // An en-passant square needs its pawn and has to be empty: e6 behind a pawn on e5 passes, but
  // not with a knight on it.
  const OddCase cases[] = {
      {"8/8/8/8/8/8/8/8 w - -", true},
      {"4k3/8/8/8/8/8/8/8 w - -", true},
      {"8/8/8/8/8/8/8/4K3 b - -", true},
      {"4k3/8/8/8/8/8/8/K3K3 w - -", true},
      {"kk6/8/8/8/8/8/PPPPPPPP/RNBQ1BNR w - -", true},
      {"4k3/4Q3/8/8/8/8/8/4K3 w - -", true},
      {"k7/8/8/8/8/8/8/QQQQQQQK w - -", true},
      {"3k4/4P3/8/8/8/8/8/r3K2R w KQkq -", true},
      {"r3k2r/8/8/8/8/8/8/R2K3R w KQkq -", true},
      {"r3k2n/8/8/8/8/8/6B1/R3K2R w KQkq -", true},
      {"4k3/8/8/8/8/8/8/4K3 w - h6", true},
      {"qqqqqqqq/qqqqqqqq/qqqqqqqq/qqqqqqqq/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ w KQkq a6", true},
      // Accepted by the check, though no game leads there.
      {"P3k2P/8/8/8/8/8/8/p3K2p w - -", true},  // pawns on the back ranks
      {"P3k2P/8/8/8/8/8/8/p3K2p b - -", true},
      {"4k3/8/8/3Pp3/8/8/8/4K3 w - e6", false},
      {"4k3/8/4N3/3Pp3/8/8/8/4K3 w - e6", true},  // the passed square is taken
      {"4k3/8/8/8/8/8/3Pp3/4K3 w - e3", true},    // White to move, a third-rank square
  };
  for (const OddCase& c : cases) {
    testing::internal::CaptureStdout();
    // The text of each row is well formed, so the result is 0 even for a refused position; the
    // verdict shows in the message and in GameOver.
    ASSERT_EQ(SetPosition(c.line), 0) << c.line;
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(said, c.reported ? "Board is wrong!\n" : "") << c.line;
    EXPECT_EQ(IsSet(GameOver), c.reported) << c.line;
    Walk(3, 1);
    for (int colour = 0; colour < 2; ++colour) {
      // This holds even for the empty board of the first row: a side without a king still needs a
      // kingSquare that can index 64 squares.
      EXPECT_GE(Board.kingSquare[colour], 0);
      EXPECT_LT(Board.kingSquare[colour], 64);
    }
  }
  // Walk pairs each PlayMove with a RetractMove, so the history ends up empty.
  EXPECT_EQ(HistoryTop, -1);
  // The last row sets GameOver, which would otherwise carry over into later tests.
  ModeFlags = 0;
}

}  // namespace
