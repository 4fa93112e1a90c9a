// The board diagram, the move and game listings, the pin grid and the show
// command, as the user sees them.
#include <gtest/gtest.h>

#include <string>

#include "board/engine_state.h"
#include "board/makemove.h"
#include "board_fixture.h"
#include "console_capture.h"
#include "frontend/commands.h"
#include "frontend/display.h"
#include "notation/diagram.h"
#include "pgn/game_record.h"

namespace {

std::string Show(const char* what) {
  std::string line = std::string("show ") + what;
  return TypeLine(line.c_str());
}

// The text is compared whole: an empty line, the side to move with two spaces before its castling
// letters, ranks 8 to 1 with a space after each square, and a closing empty line.
const char* const StartDiagram =
    "\n"
    "white  KQkq\n"
    "r n b q k b n r \n"
    "p p p p p p p p \n"
    ". . . . . . . . \n"
    ". . . . . . . . \n"
    ". . . . . . . . \n"
    ". . . . . . . . \n"
    "P P P P P P P P \n"
    "R N B Q K B N R \n"
    "\n";

TEST(DrawBoard, StartingPosition) {
  SetStartPosition();
  EXPECT_EQ(Printed(DrawBoard), StartDiagram);
}

TEST(DrawBoard, FirstLineCarriesTheEnPassantSquare) {
  SetStartPosition();
  TypeLine("e4");
  const std::string diagram = Printed(DrawBoard);
  // The search starts at index 1 because the diagram opens with a newline of its own. White's
  // double step sets e3 although no black pawn can capture there.
  EXPECT_EQ(diagram.substr(0, diagram.find('\n', 1) + 1), "\nblack  KQkq  e3\n");
}

TEST(DrawBoard, NoCastlingLettersOnceBothSidesCastled) {
  ASSERT_EQ(SetPosition("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"), 0);
  TypeLine("O-O");
  // Eleven characters reach to the end of the side line. White's castling drops K and Q only;
  // Black's then leaves the two spaces with nothing after them.
  EXPECT_EQ(Printed(DrawBoard).substr(0, 11), "\nblack  kq\n");
  TypeLine("O-O-O");
  EXPECT_EQ(Printed(DrawBoard),
            "\n"
            "white  \n"
            ". . k r . . . r \n"
            ". . . . . . . . \n"
            ". . . . . . . . \n"
            ". . . . . . . . \n"
            ". . . . . . . . \n"
            ". . . . . . . . \n"
            ". . . . . . . . \n"
            "R . . . . R K . \n"
            "\n");
}

TEST(DrawBoard, GoesToTheLogWhenOneIsOpen) {
  SetStartPosition();
  const ScreenAndLog out = PrintedWithLogFile(DrawBoard);
  EXPECT_EQ(out.screen, "");
  EXPECT_EQ(out.log, StartDiagram);
}

TEST(ListPlyMoves, FiveToALineWithExchangeValues) {
  SetStartPosition();
  // A newline follows each fifth move and one more precedes the total, so 20 moves fill four rows
  // and leave an empty line before the count.
  EXPECT_EQ(Show("moves"),
            "  Na3   0\t  Nc3   0\t  Nf3   0\t  Nh3   0\t   a3   0\t\n"
            "   b3   0\t   c3   0\t   d3   0\t   e3   0\t   f3   0\t\n"
            "   g3   0\t   h3   0\t   a4   0\t   b4   0\t   c4   0\t\n"
            "   d4   0\t   e4   0\t   f4   0\t   g4   0\t   h4   0\t\n"
            "\n"
            "No. of moves generated = 20\n");
}

TEST(ListPlyMoves, ShortListEndsWithOneNewline) {
  // The king's steps as generated, two of them into the rook's reach.
  ASSERT_EQ(SetPosition("k7/8/8/8/8/8/1r6/K7 w - - 0 1"), 0);
  // Both steps lose the king, hence -2000, while Kxb2 wins an undefended rook for 550. Illegal
  // moves stay in this listing and are counted.
  EXPECT_EQ(Show("moves"), "  Kb1 -2000\t  Ka2 -2000\t Kxb2 550\t\nNo. of moves generated = 3\n");
}

TEST(ShowCommand, CaptureAndNonCaptureListOnlyLegalMoves) {
  // The knight on e2 is pinned: Nxd4 is generated but illegal.
  ASSERT_EQ(SetPosition("4k3/4r3/8/8/3p4/2P5/4N3/4K3 w - - 0 1"), 0);
  // The pawn on d4 is undefended, hence 100. Nxd4 is missing here but present under show moves, so
  // the legality filter belongs to the narrower listings.
  EXPECT_EQ(Show("capture"), " cxd4 100\t\nNo. of moves generated = 1\n");
  const std::string all = Show("moves");
  EXPECT_NE(all.find("Nxd4"), std::string::npos);
  const std::string quiet = Show("noncapture");
  EXPECT_EQ(quiet.find("Nc1"), std::string::npos);
  EXPECT_NE(quiet.find("Kd2"), std::string::npos);
  EXPECT_NE(quiet.find("c4"), std::string::npos);
}

TEST(ShowCommand, EscapeListsTheEvasions) {
  ASSERT_EQ(SetPosition("4k3/8/8/8/8/8/3b4/1N2K3 w - - 0 1"), 0);
  const std::string evasions = Show("escape");
  EXPECT_NE(evasions.find("Nxd2"), std::string::npos);
  // The six are Nxd2, Kxd2, Kd1, Ke2, Kf1 and Kf2. Without a check the list is empty and does not
  // fall back to ordinary moves.
  EXPECT_NE(evasions.find("No. of moves generated = 6\n"), std::string::npos);
  SetStartPosition();
  EXPECT_EQ(Show("escape"), "\nNo. of moves generated = 0\n");
}

TEST(ShowCommand, RatingBoardAndSilentSubCommands) {
  SetStartPosition();
  EngineRating = 2150;
  OpponentRating = 1875;
  EXPECT_EQ(Show("rating"), "My rating = 2150\nOpponent rating = 1875\n");
  EXPECT_EQ(Show("board"), StartDiagram);
  EXPECT_EQ(Show("time"), "");
  EXPECT_EQ(Show(""), "");
  // Sub-commands match as whole words and by case, so neither of these two is taken for board.
  EXPECT_EQ(Show("boards"), "");
  EXPECT_EQ(Show("Board"), "");
}

const std::string Header = "      White   Black\n";
// Pads a row that has no Black move. White's column takes 8 characters and Black's 7, so e4 needs
// 13 blanks after it and Nf3 needs 12.
std::string Blanks(int n) { return std::string(n, ' '); }

TEST(ListGameMoves, GameBegunByWhite) {
  SetStartPosition();
  EXPECT_EQ(Show("game"), "");
  TypeLine("e4");
  EXPECT_EQ(Show("game"), Header + "  1.  e4" + Blanks(13) + "\n\n");
  TypeLine("e5");
  TypeLine("Nf3");
  EXPECT_EQ(Show("game"), Header + "  1.  e4      e5     \n"
                                   "  2.  Nf3" + Blanks(12) + "\n\n");
}

TEST(ListGameMoves, UndoneMoveIsNoLongerListed) {
  SetStartPosition();
  TypeLine("e4");
  TypeLine("e5");
  // The side passed is the one now to move, not the one whose move is undone: Black's e5 is taken
  // back with White.
  RetractMove(White, &GameHistory[HistoryTop].move);
  EXPECT_EQ(Show("game"), Header + "  1.  e4" + Blanks(13) + "\n\n");
}

TEST(ListGameMoves, GameBegunByBlack) {
  ASSERT_EQ(SetPosition("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"), 0);
  TypeLine("e5");
  // Black's first move keeps number 1 with White's column left blank, so White's first move opens
  // row 2.
  EXPECT_EQ(Show("game"), Header + "  1.          e5     \n\n");
  TypeLine("Nf3");
  TypeLine("Nc6");
  TypeLine("Bb5");
  EXPECT_EQ(Show("game"), Header + "  1.          e5     \n"
                                   "  2.  Nf3     Nc6    \n"
                                   "  3.  Bb5" + Blanks(12) + "\n\n");
}

TEST(ShowPinned, GridOfTheSet) {
  EXPECT_EQ(Printed([] { ShowPinned(SetOf({"a8", "e4", "h1"})); }),
            "\n"
            "1 . . . . . . . \n"
            ". . . . . . . . \n"
            ". . . . . . . . \n"
            ". . . . . . . . \n"
            ". . . . 1 . . . \n"
            ". . . . . . . . \n"
            ". . . . . . . . \n"
            ". . . . . . . 1 \n"
            "\n");
}

}  // namespace
