// The PGN scanner: tokens, their actions, game boundaries, errors, and input
// that is damaged, huge or cut short.
#include <gtest/gtest.h>

#include <string>

#include "board/makemove.h"
#include "pgn_fixture.h"

namespace {

using PgnScanner = PgnTest;

TEST_F(PgnScanner, PlaysMovesAndEndsAtTheResult) {
  const ScanOutcome out = ScanText("1. e4 e5 2. Nf3 Nc6 1-0\n");
  EXPECT_EQ(out.result, 0);
  EXPECT_EQ(out.printed, "");
  EXPECT_EQ(HistorySans(), "e4 e5 Nf3 Nc6");
  EXPECT_EQ(Board.sideToMove, White);
}

TEST_F(PgnScanner, KeepsMovesInStandardSan) {
  // Zeros for castling, coordinates, a check mark where there is no check
  // and annotation marks, a Black-to-move mark after a comment: the moves are
  // kept in standard SAN, with their marks.
  const ScanOutcome out =
      ScanText("1. e4 e5 2. Nf3+ Nc6 3. Bc4!? Nf6 4. 0-0 {!} 4... Bc5 5. Bxf7+ Kxf7 6. d2d4 *");
  EXPECT_EQ(out.result, 0) << out.printed;
  EXPECT_EQ(HistorySans(), "e4 e5 Nf3 Nc6 Bc4!? Nf6 O-O Bc5 Bxf7+ Kxf7 d4");
}

TEST_F(PgnScanner, ResultTokens) {
  struct Case {
    const char* text;
    int result;
    int moves;
    const char* printed;
  } cases[] = {
      {"1. e4 *", 0, 1, ""},
      {"1. e4 1/2-1/2", 0, 1, ""},
      {"1. e4 0-1", 0, 1, ""},
      {"1. e4 1-0\n\n", 0, 1, ""},
      {"1. e4 e5 0-10", 1, 2, "Illegal move: 0-10\n"},  // a longer token is a move
      {"1. e4 1/2", 1, 1, "Illegal character / in input stream.\n"},
      {"1. e4", 1, 1, ""},  // the input ends inside the game
  };
  for (const Case& c : cases) {
    const ScanOutcome out = ScanText(c.text);
    EXPECT_EQ(out.result, c.result) << c.text;
    EXPECT_EQ(HistoryTop + 1, c.moves) << c.text;
    EXPECT_EQ(out.printed, c.printed) << c.text;
  }
}

TEST_F(PgnScanner, CommentsGoToTheMoveBeforeThem) {
  EXPECT_EQ(ScanText("{Before} 1. e4 {best by test} e5 ; rest of line\n2. Nf3 $1 Nc6 *").result, 0);
  EXPECT_EQ(HistorySans(), "e4 e5 Nf3 Nc6");
  ASSERT_NE(OpeningComment, nullptr);
  EXPECT_STREQ(OpeningComment, "{Before}");
  EXPECT_EQ(CommentOf(0), "{best by test}");
  EXPECT_EQ(CommentOf(1), "; rest of line\n");
  EXPECT_EQ(CommentOf(2), "$1");
  EXPECT_EQ(CommentOf(3), "(none)");
}

TEST_F(PgnScanner, MovesInCommentsAndVariationsAreNotPlayed) {
  EXPECT_EQ(ScanText("1. e4 {2. d4 d5} e5 (1... c5 2. Nf3 (2. c3)) 2. Nf3 *").result, 0);
  EXPECT_EQ(HistorySans(), "e4 e5 Nf3");
  EXPECT_EQ(CommentOf(0), "{2. d4 d5}");
  EXPECT_EQ(CommentOf(1), "(1... c5 2. Nf3 (2. c3))");
}

TEST_F(PgnScanner, ParenthesesInACommentOfAVariationAreWords) {
  EXPECT_EQ(ScanText("1. e4 e5 (1... c5 {see 1) above} 2. Nf3 ; or 2) c3\n) 2. Nf3 *").result, 0);
  EXPECT_EQ(HistorySans(), "e4 e5 Nf3");
  EXPECT_EQ(CommentOf(1), "(1... c5 {see 1) above} 2. Nf3 ; or 2) c3\n)");
}

TEST_F(PgnScanner, LineBreaksInCommentsBecomeNewlines) {
  EXPECT_EQ(ScanText("1. e4 {one\r\ntwo\rthree\nfour} *").result, 0);
  EXPECT_EQ(CommentOf(0), "{one\ntwo\nthree\nfour}");
}

TEST_F(PgnScanner, CommentsAreDroppedWhenBuildingTheBook) {
  ScanMode = ScanBook;
  EXPECT_EQ(ScanText("{Before} 1. e4 {best} e5 *").result, 0);
  EXPECT_EQ(OpeningComment, nullptr);
  EXPECT_EQ(CommentOf(0), "(none)");
}

TEST_F(PgnScanner, StoresTheTagsOfALoadedGame) {
  const std::string text =
      "[Event \"Club \\\"Open\\\"\"]\n[Site \"Here\"]\n[Date \"2024.01.02\"]\n[Round \"3\"]\n"
      "[White \"White, A\"]\n[Black \"Black, B\"]\n[Result \"1-0\"]\n[WhiteElo \"2700\"]\n"
      "[BlackElo \"2500\"]\n[WhiteTitle \"GM\"]\n[ECO \"C20\"]\n[annotator \"Me\"]\n\n1. e4 1-0\n";
  EXPECT_EQ(ScanText(text).result, 0);
  EXPECT_EQ(GameTags.event, "Club \\\"Open\\\"");  // escapes kept as written
  EXPECT_EQ(GameTags.site, "Here");
  EXPECT_EQ(GameTags.date, "2024.01.02");
  EXPECT_EQ(GameTags.round, "3");
  EXPECT_EQ(GameTags.white, "White, A");
  EXPECT_EQ(GameTags.black, "Black, B");
  EXPECT_EQ(GameTags.result, "1-0");
  EXPECT_EQ(GameTags.whiteElo, "2700");
  EXPECT_EQ(GameTags.blackElo, "2500");
  EXPECT_EQ(ExtraTags, "[WhiteTitle \"GM\"]\n[ECO \"C20\"]\n[annotator \"Me\"]\n");
}

TEST_F(PgnScanner, TagNamesInAnyCaseAndLongerNames) {
  EXPECT_EQ(ScanText("[EVENT \"a\"]\n[Events \"b\"]\n[whiteelo \"1\"]\n*").result, 0);
  EXPECT_EQ(GameTags.event, "a");
  EXPECT_EQ(GameTags.whiteElo, "1");
  EXPECT_EQ(ExtraTags, "[Events \"b\"]\n");
}

TEST_F(PgnScanner, TagLineQuirks) {
  // A second tag on the line of the first is skipped with the rest of the
  // line; an empty value does nothing; a tag without a value is passed over.
  EXPECT_EQ(ScanText("[Event \"E\"] [Site \"S\"]\n[Round \"\"]\n[ECO \"\"]\n[ ]\n1. e4 *").result, 0);
  EXPECT_EQ(GameTags.event, "E");
  EXPECT_FALSE(GameTags.site);
  EXPECT_FALSE(GameTags.round);
  EXPECT_EQ(ExtraTags, "");
  EXPECT_EQ(HistorySans(), "e4");
}

TEST_F(PgnScanner, AValueWithoutClosingQuoteSkipsTheNextLine) {
  const ScanOutcome out = ScanText("[Event \"Open\n[Site \"Lost\"]\n[Round \"2\"]\n1. e4 *");
  EXPECT_EQ(out.result, 0);
  EXPECT_EQ(out.printed, "\n");  // the line break is echoed
  EXPECT_EQ(GameTags.event, "Open");
  EXPECT_FALSE(GameTags.site);
  EXPECT_EQ(GameTags.round, "2");
  // A lone backslash before the line's end is kept escaped, so that it
  // cannot escape the closing quote when the tag is written back.
  EXPECT_EQ(ScanText("[White \"a\\\\b\\\n[Site \"skipped\"]\n[ECO \"x\\\n[Round \"skipped\"]\n\n1. e4 *").result, 0);
  EXPECT_EQ(GameTags.white, "a\\\\b\\\\");
  EXPECT_EQ(ExtraTags, "[ECO \"x\\\\\"]\n");
}

TEST_F(PgnScanner, TagErrors) {
  const std::string name78(78, 'a'), name79(79, 'a');
  struct Case {
    std::string text;
    int result;
    std::string printed;
  } cases[] = {
      {"[" + name78 + " \"v\"]\n*", 0, ""},
      {"[" + name79 + " \"v\"]\n*", 1, "Error, tagname too long: " + name79},
      {"[Event\t\"x\"]\n[-Site \"y\"]", 1, "Bad character as tag name: -\n"},
      {"[Event\"x\"]", 1, "Bad character as tag separator: \"\n"},
      {"[Round]", 1, "Bad character as tag separator: ]\n"},  // only "[]" and "[ ]" have no name
      {"[Event\n \"x\"]\n*", 0, "\n"},  // a line break after the name is echoed
      {"[FEN \"" + std::string(83, '8') + "\"]", 1, "Error: FEN too long: " + std::string(83, '8') + "\n"},
  };
  for (const Case& c : cases) {
    const ScanOutcome out = ScanText(c.text);
    EXPECT_EQ(out.result, c.result) << c.text;
    EXPECT_EQ(out.printed, c.printed) << c.text;
  }
  EXPECT_EQ(ScanText("[" + name78 + " \"v\"]\n*").result, 0);
  EXPECT_EQ(ExtraTags, "[" + name78 + " \"v\"]\n");
}

TEST_F(PgnScanner, MoveErrorsKeepTheMovesBefore) {
  struct Case {
    const char* text;
    const char* printed;
    const char* played;
  } cases[] = {
      {"1. e4 e5 2. Nf3! Kf3!", "Illegal move: Kf3!\n", "e4 e5 Nf3!"},  // marks are no part of the move
      {"1. e4! e4?", "Illegal move: e4?\n", "e4!"},
      {"1. e4 e5 2. Rd1xd8+!", "Error: move too long: Rd1xd8+!\n", "e4 e5"},
      {"1. e4 e5 2. Ke3", "Illegal move: Ke3\n", "e4 e5"},
      {"1. e4 @", "Illegal character @ in input stream.\n", "e4"},
      {"1. e4 }", "Illegal character } in input stream.\n", "e4"},
  };
  for (const Case& c : cases) {
    const ScanOutcome out = ScanText(c.text);
    EXPECT_EQ(out.result, 1) << c.text;
    EXPECT_EQ(out.printed, c.printed) << c.text;
    EXPECT_EQ(HistorySans(), c.played) << c.text;
  }
}

TEST_F(PgnScanner, WhatWasSeenDecidesTheEndOfInputResult) {
  struct Case {
    const char* text;
    int result;
  } cases[] = {
      {"", 2},
      {"  \n\n% an escape line\n", 2},
      {"[Event \"x\"]\n[Site \"y\"]\n", 1},
      {"[Event \"x", 1},
      {"1.", 1},
      {"{unterminated comment", 1},
      {"1. e4 (unterminated variation", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ScanText(c.text).result, c.result) << c.text;
}

TEST_F(PgnScanner, ConsecutiveGamesOfOneStream) {
  NewGame();
  ResetHistory();
  TextStream in(
      "[Event \"A\"]\n\n1. e4 e5\n\n[Event \"B\"]\n\n1. d4 (1. c4 c5\n[White \"Next\"]\n1. Nf3 *\n"
      "1. g3 (1. b3 {an open comment (\n[White \"Last\"]\n1. f4 *\n");
  EXPECT_EQ(ScanNext().result, 0);  // no result: ended by the next game's tag
  EXPECT_EQ(GameTags.event, "A");
  EXPECT_EQ(HistorySans(), "e4 e5");

  NewGame();
  EXPECT_EQ(ScanNext().result, 0);  // an unfinished variation ends at [White
  EXPECT_EQ(GameTags.event, "B");
  EXPECT_EQ(HistorySans(), "d4");
  EXPECT_EQ(CommentOf(0), "(1. c4 c5\n");

  NewGame();
  EXPECT_EQ(ScanNext().result, 0);
  EXPECT_EQ(GameTags.white, "Next");
  EXPECT_FALSE(GameTags.event);  // nothing of the game before leaks in
  EXPECT_EQ(HistorySans(), "Nf3");

  NewGame();
  EXPECT_EQ(ScanNext().result, 0);  // and so does a comment left open in it
  EXPECT_EQ(HistorySans(), "g3");
  EXPECT_EQ(CommentOf(0), "(1. b3 {an open comment (\n");

  NewGame();
  EXPECT_EQ(ScanNext().result, 0);
  EXPECT_EQ(GameTags.white, "Last");
  EXPECT_EQ(HistorySans(), "f4");

  NewGame();
  EXPECT_EQ(ScanNext().result, 2);
}

TEST_F(PgnScanner, ANewStreamStartsAfresh) {
  // The first stream stops inside a tag; the next one is read from its own
  // beginning in move text.
  {
    TextStream first("1. e4 e5 [Ev");
    EXPECT_EQ(ScanNext().result, 0);
    NewGame();
    EXPECT_EQ(ScanNext().result, 1);
    EXPECT_EQ(ScanState, InTagSeparator);
  }
  EXPECT_EQ(ScanText("1. d4 *").result, 0);
  EXPECT_EQ(HistorySans(), "d4");
}

TEST_F(PgnScanner, FenTagSetsUpThePosition) {
  EXPECT_EQ(ScanText("[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\n1. e4 Kd7 *").result, 0);
  EXPECT_EQ(HistorySans(), "e4 Kd7");
  EXPECT_EQ(ExtraTags, "");  // the writer puts it back from the game's start
  EXPECT_EQ(PieceOn[28], Pawn);
  EXPECT_FALSE(ScanRefusedPosition());
  // A position that cannot be played stops the game before its moves.
  const ScanOutcome refused = ScanText("[FEN \"4k3/8/8/8/8/8/8/P3K3 w - - 0 1\"]\n1. Kd2 *");
  EXPECT_EQ(refused.result, 1);
  EXPECT_TRUE(ScanRefusedPosition());
  EXPECT_EQ(refused.printed.rfind("Error: FEN tag refused (a pawn on the first or last rank)", 0), 0u) << refused.printed;
  EXPECT_EQ(HistorySans(), "");
}

// Tokens that straddle the reader's blocks, and tokens longer than its first
// buffer, are read whole.
TEST_F(PgnScanner, TokensAcrossBlocksAndLongerThanTheBuffer) {
  for (std::size_t pad : {8190u, 8191u, 8192u, 16383u}) {
    ScanText(std::string(pad, ' ') + "1. e4 e5 2. Nf3 *");
    EXPECT_EQ(HistorySans(), "e4 e5 Nf3") << pad;
  }
  const std::string longValue(40000, 'v'), longComment(100000, 'c');
  EXPECT_EQ(ScanText("[Event \"" + longValue + "\"]\n1. e4 {" + longComment + "} *").result, 0);
  EXPECT_EQ(GameTags.event, longValue);
  EXPECT_EQ(CommentOf(0), "{" + longComment + "}");

  const std::string longMove(50000, 'N');
  const ScanOutcome out = ScanText("1. e4 " + longMove);
  EXPECT_EQ(out.result, 1);
  EXPECT_EQ(out.printed, "Error: move too long: " + longMove + "\n");
}

TEST_F(PgnScanner, AGameLongerThanTheHistoryStopsWithItsMovesKept) {
  // Knights out and back: four half-moves per round, forever legal.
  std::string text;
  const int rounds = MaxGamePlies / 4 + 1;
  for (int r = 0; r < rounds; ++r) text += "Nf3 Nf6 Ng1 Ng8 ";
  text += "*";
  const ScanOutcome out = ScanText(text);
  EXPECT_EQ(out.result, 1);
  EXPECT_EQ(out.printed, "Error: game too long, move Nf3 not played\n");
  EXPECT_EQ(HistoryTop + 1, MaxGamePlies);
  EXPECT_TRUE(GameHistoryFull());
}

}  // namespace
