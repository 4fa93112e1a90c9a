/*
 * Feeds typed lines to the dispatcher and checks how they are cut into words, run as commands or
 * tried as moves. A line goes through InputLine to DispatchLine; a word that is no command is
 * taken as a move and ends in the game history or in an "Illegal move" answer. Board, history and
 * mode flags are global and outlive a test, so the tests that dispatch lines start with
 * SetStartPosition and set or clear the flags they depend on.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "board/engine_state.h"
#include "board/makemove.h"
#include "board_fixture.h"
#include "console_capture.h"
#include "frontend/dispatch.h"
#include "frontend/input.h"
#include "position_snapshot.h"

// Only the text up to the first blank, tab or end counts, on both sides. The hash and hashsize
// rows rule out a mere prefix match in either direction, and an empty word equals only another
// empty one.
TEST(SameWord, ComparesWholeFirstWordsCaseSensitively) {
  struct Case {
    const char* text;
    const char* word;
    bool same;
  } cases[] = {
      {"hash", "hash", true},      {"hash on", "hash", true},   {"hash\ton", "hash", true},
      {"hashsize", "hash", false}, {"hash", "hashsize", false}, {"Go", "go", false},
      {"go", "go now", true},      {"", "", true},              {"", "go", false},
      {" go", "go", false},        {"off", "off", true},        {"of", "off", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameWord(c.text, c.word), c.same) << c.text << " / " << c.word;
}

TEST(DispatchLine, CutsTheLineIntoThreeWordPointers) {
  SetStartPosition();
  std::strcpy(InputLine, "  zz 40  5 0 \t\n");
  // An unknown command word is answered as an illegal move; only the cut matters here.
  testing::internal::CaptureStdout();
  DispatchLine();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Illegal move: zz 40  5 0\n");
  // Each pointer runs from the start of its word to the end of the line, not to the end of the
  // word, so the double blank inside is kept. Only the blanks at both ends are gone.
  EXPECT_STREQ(CmdWord, "zz 40  5 0");
  EXPECT_STREQ(CmdArg, "40  5 0");
  EXPECT_STREQ(CmdArg2, "5 0");
}

TEST(DispatchLine, BlankLineLeavesEveryWordEmpty) {
  SetStartPosition();
  std::strcpy(InputLine, "   \n");
  testing::internal::CaptureStdout();
  DispatchLine();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Illegal move: \n");
  // The pointers refer to empty strings and are not null, so they can be compared and printed
  // without a check.
  EXPECT_STREQ(CmdWord, "");
  EXPECT_STREQ(CmdArg, "");
  EXPECT_STREQ(CmdArg2, "");
}

// ------------------------------------------------------------ user moves
namespace {

const char* const AfterE2E4 =
    "\n"
    "black  KQkq  e3\n"
    "r n b q k b n r \n"
    "p p p p p p p p \n"
    ". . . . . . . . \n"
    ". . . . . . . . \n"
    ". . . . P . . . \n"
    ". . . . . . . . \n"
    "P P P P . P P P \n"
    "R N B Q K B N R \n"
    "\n";

}  // namespace

TEST(UserMove, IsMadeRecordedEchoedAndShown) {
  SetStartPosition();
  ClearMode(ThinkPending | EngineMode);
  // The echo repeats what was typed, e2e4, while the history stores the move in its short form,
  // e4.
  EXPECT_EQ(TypeLine("e2e4"), std::string("1. e2e4\n") + AfterE2E4);
  EXPECT_EQ(HistoryTop, 0);
  EXPECT_STREQ(GameHistory[0].san, "e4");
  EXPECT_TRUE(IsSet(ThinkPending));
  // Black's reply carries the same move number; the echo is the typed text.
  const std::string reply = TypeLine("Nxf6?") + TypeLine("  n f6 ");
  // The output holds the refusal, the echo and then the board. The cut ends at the first newline
  // after "1. ", which drops the board.
  EXPECT_EQ(reply.substr(0, reply.find('\n', reply.find("1. ")) + 1), "Illegal move: Nxf6?\n1. n f6\n");
  EXPECT_STREQ(GameHistory[1].san, "Nf6");
  EXPECT_EQ(Board.sideToMove, White);
  ClearMode(ThinkPending);
}

TEST(UserMove, TextsThatAreNoMoveChangeNothing) {
  SetStartPosition();
  TypeLine("e4");
  ClearMode(ThinkPending);
  const Snapshot before = Snapshot::Take();
  const char* texts[] = {"e2-e4", "Qh5!", "O-o", "e8", "\x01\x7f\x80 x", "Go", "NxB",
                         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"};
  for (const char* text : texts) {
    const std::string printed = TypeLine(text);
    EXPECT_EQ(printed.substr(printed.find("Illegal")), std::string("Illegal move: ") + text + "\n") << text;
    // Stops at the first text that changes anything, since later ones would be compared against a
    // position already altered.
    ASSERT_NO_FATAL_FAILURE(ExpectSame(Snapshot::Take(), before, text));
    EXPECT_FALSE(IsSet(ThinkPending)) << text;
  }
}

TEST(UserMove, EngineModeMakesTheMoveSilently) {
  SetStartPosition();
  SetMode(EngineMode);
  ClearMode(ThinkPending);
  EXPECT_EQ(TypeLine("e2e4"), "");
  // The same text is illegal the second time because the pawn has left e2. The refusal is printed
  // even though the accepted move was silent.
  EXPECT_EQ(TypeLine("e2e4"), "Illegal move: e2e4\n");
  ClearMode(EngineMode);
  EXPECT_EQ(HistoryTop, 0);
  EXPECT_STREQ(GameHistory[0].san, "e4");
  EXPECT_TRUE(IsSet(ThinkPending));
  ClearMode(ThinkPending);
}

// With a separate log the echo goes to both places, but the board goes to the log alone.
TEST(UserMove, EchoAndBoardGoToTheLogWhenOneIsOpen) {
  SetStartPosition();
  const ScreenAndLog out = PrintedWithLogFile([] { Dispatch("e4"); });
  EXPECT_EQ(out.screen, "1. e4\n");
  EXPECT_EQ(out.log, std::string("1. e4\n") + AfterE2E4);
  ClearMode(ThinkPending);
}

// A game at the history's limit takes no further move.
TEST(UserMove, RefusedWhenTheGameIsTooLong) {
  SetStartPosition();
  ClearMode(ThinkPending);
  // HistoryTop is the index of the last move, so this marks the last place as used without playing
  // a game that long. The entries below it are not real moves, hence the SetStartPosition at the
  // end.
  HistoryTop = MaxGamePlies - 1;
  const Snapshot before = Snapshot::Take();
  EXPECT_EQ(TypeLine("e4"), "Illegal move (game too long): e4\n");
  ASSERT_NO_FATAL_FAILURE(ExpectSame(Snapshot::Take(), before, "e4"));
  EXPECT_FALSE(IsSet(ThinkPending));
  SetStartPosition();
}

// Blanks around a command word do not matter; its case does.
TEST(DispatchLine, CommandWordWithBlanksAroundItRuns) {
  SetStartPosition();
  ModeFlags.store(ForceMode);
  EXPECT_EQ(TypeLine("   go   "), "");
  EXPECT_TRUE(IsSet(ThinkPending));
  EXPECT_FALSE(IsSet(ForceMode));
  ModeFlags.store(0);
  // With a capital the word is no command, so it is tried as a move and refused, and ThinkPending
  // stays clear.
  EXPECT_EQ(TypeLine("Go"), "Illegal move: Go\n");
  EXPECT_FALSE(IsSet(ThinkPending));
}
