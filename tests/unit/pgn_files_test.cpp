// Saving games as PGN and loading them back, and the commands that do it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "console_capture.h"
#include "frontend/settings.h"
#include "pgn/pgn_files.h"
#include "pgn_fixture.h"
#include "search/iterate.h"

namespace {

// The move text: everything after the blank line that ends the tags.
std::string MoveTextOf(const std::string& file) {
  const std::size_t blank = file.find("\n\n");
  return blank == std::string::npos ? "" : file.substr(blank + 2);
}

class PgnFiles : public PgnTest {
 protected:
  void SetUp() override {
    PgnTest::SetUp();
    ComputerColour = Black;
    PlayerName[0] = '\0';
    EngineRating = OpponentRating = 0;
  }
  void TearDown() override {
    PlayerName[0] = '\0';
    EngineRating = OpponentRating = 0;
    ComputerColour = Black;
    PgnTest::TearDown();
  }

  // Loads `text` as the file "in.pgn" and returns what pgnload printed.
  std::string Load(const std::string& text) {
    WriteWholeFile("in.pgn", text);
    return Printed([] { LoadPgn("in.pgn"); });
  }

  // Saves to a fresh "out.pgn" and returns the file.
  std::string Saved(const char* resultText = "") {
    std::filesystem::remove("out.pgn");
    SavePgn("out.pgn", resultText);
    return ReadWholeFile("out.pgn");
  }

  // Loads `loaded` (a game after 1. e4 e5 with annotations), saves it and
  // checks the saved move text; the saved file reads back to the same moves
  // and saves the same again.
  void ExpectSavedAndReadBack(const char* loaded, const char* savedMoveText) {
    Load(loaded);
    const std::string saved = Saved("*");
    EXPECT_EQ(MoveTextOf(saved), savedMoveText) << loaded;
    Load(saved);
    EXPECT_EQ(HistorySans(), "e4 e5") << loaded;
    EXPECT_EQ(Saved("*"), saved) << loaded;
  }
};

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char date[48];
  std::snprintf(date, sizeof date, "%4d.%02d.%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  return date;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(text.substr(start, nl - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

TEST_F(PgnFiles, AGamePlayedHereSavesItsPlayersRatingsAndMoves) {
  std::snprintf(PlayerName, sizeof PlayerName, "%s", "Guest Player");
  EngineRating = 2100;
  OpponentRating = 1800;
  for (const char* move : {"e4", "e5", "Nf3"}) Printed([move] { Dispatch(move); });
  EXPECT_EQ(Saved("1-0 {Black resigns}"), "[Event \"\"]\n[Site \"\"]\n[Date \"" + Today() +
                                              "\"]\n[Round \"\"]\n[White \"Guest Player\"]\n"
                                              "[Black \"Tarvok Chess 0.1\"]\n[WhiteELO \"1800\"]\n"
                                              "[BlackELO \"2100\"]\n[Result \"1-0\"]\n\n"
                                              "1. e4 e5 2. Nf3 {Black resigns} 1-0\n\n");
  ComputerColour = White;
  EXPECT_EQ(Saved(), "[Event \"\"]\n[Site \"\"]\n[Date \"" + Today() +
                         "\"]\n[Round \"\"]\n[White \"Tarvok Chess 0.1\"]\n[Black \"Guest Player\"]\n"
                         "[WhiteELO \"2100\"]\n[BlackELO \"1800\"]\n[Result \"*\"]\n\n1. e4 e5 2. Nf3 *\n\n");
}

TEST_F(PgnFiles, AGameWithoutMovesSavesOnlyTagsAndResult) {
  EXPECT_EQ(MoveTextOf(Saved("*")), "*\n\n");
}

TEST_F(PgnFiles, SavingTwiceAppendsTwoGames) {
  SavePgn("two.pgn", "*");
  SavePgn("two.pgn", "*");
  const std::string file = ReadWholeFile("two.pgn");
  EXPECT_EQ(file.find("[Event"), 0u);
  EXPECT_NE(file.find("[Event", 1), std::string::npos);
}

TEST_F(PgnFiles, ALoadedGameSavesItsTagsBack) {
  const std::string game =
      "[Event \"Memorial\"]\n[Site \"Wijk\"]\n[Date \"1999.01.20\"]\n[Round \"4\"]\n[White \"Kasparov, G\"]\n"
      "[Black \"Topalov, V\"]\n[Result \"1-0\"]\n[WhiteElo \"2812\"]\n[BlackElo \"2700\"]\n[ECO \"B07\"]\n"
      "[Annotator \"Someone\"]\n\n1. e4 d6 2. d4 Nf6 3. Nc3 g6 1-0\n";
  Load(game);
  EXPECT_EQ(Saved("1-0"),
            "[Event \"Memorial\"]\n[Site \"Wijk\"]\n[Date \"1999.01.20\"]\n[Round \"4\"]\n"
            "[White \"Kasparov, G\"]\n[Black \"Topalov, V\"]\n[WhiteELO \"2812\"]\n[BlackELO \"2700\"]\n"
            "[Result \"1-0\"]\n[ECO \"B07\"]\n[Annotator \"Someone\"]\n\n1. e4 d6 2. d4 Nf6 3. Nc3 g6 1-0\n\n");
}

TEST_F(PgnFiles, CommentsAreWrittenOnLinesOfTheirOwn) {
  Load("{Opening words} 1. e4 {best by test} e5 (1... c5) 2. Nf3 Nc6 ; an aside\n3. Bb5 *");
  EXPECT_EQ(MoveTextOf(Saved()),
            "\n{Opening words}\n\n1. e4 \n{best by test}\n1... e5 \n(1... c5)\n2. Nf3 Nc6 \n{ an aside}\n3. Bb5 *\n\n");
}

TEST_F(PgnFiles, LoadingWhatWasSavedGivesTheSameFile) {
  Load("[Event \"E\"]\n[Date \"2001.02.03\"]\n[White \"A\"]\n[Black \"B\"]\n[ECO \"C50\"]\n\n"
       "{Start} 1. e4 e5 {center} 2. Nf3+ Nc6 (2... d6 {Philidor}) 3. Bc4 Bc5 4. 0-0 Nf6 5. d3 0-0 *");
  const std::string first = Saved("*");
  Load(first);
  EXPECT_EQ(Saved("*"), first);
  // Moves are saved in standard SAN, whatever the file wrote.
  EXPECT_NE(first.find("2. Nf3 Nc6"), std::string::npos);
  EXPECT_NE(first.find("4. O-O Nf6 5. d3 O-O"), std::string::npos);
}

// Knight moves out and back, the half-moves of `markedPlies` annotated with
// "!", so that tokens have the lengths a test needs.
std::string KnightShuffle(int fullMoves, const std::vector<int>& markedPlies = {}) {
  static const char* const san[4] = {"Nf3", "Nf6", "Ng1", "Ng8"};
  static const char* const coord[4] = {"Nf3!", "Nf6!", "Ng1!", "Ng8!"};
  std::string text;
  for (int ply = 0; ply < 2 * fullMoves; ++ply) {
    if (ply % 2 == 0) text += std::to_string(ply / 2 + 1) + ". ";
    const bool inCoordinates = std::count(markedPlies.begin(), markedPlies.end(), ply) > 0;
    text += inCoordinates ? coord[ply % 4] : san[ply % 4];
    text += ' ';
  }
  return text + "*";
}

TEST_F(PgnFiles, MoveTextBreaksOnlyPastEightyColumns) {
  // Seven moves of 11 characters make 77; "8. Nf3 " passes 80, and the line
  // breaks at the last space within 79 columns, after "8.".
  Load(KnightShuffle(100));
  const std::vector<std::string> lines = LinesOf(MoveTextOf(Saved("*")));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 5. Nf3 Nf6 6. Ng1 Ng8 7. Nf3 Nf6 8.");
  EXPECT_EQ(lines[1], "Ng1 Ng8 9. Nf3 Nf6 10. Ng1 Ng8 11. Nf3 Nf6 12. Ng1 Ng8 13. Nf3 Nf6 14. Ng1 Ng8");
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    EXPECT_LE(lines[i].size(), 79u) << i;
  EXPECT_EQ(lines.back(), "");
  EXPECT_EQ(lines[lines.size() - 2].substr(lines[lines.size() - 2].size() - 9), "Ng1 Ng8 *");

  // A buffer of exactly 80 characters stays whole until the next move: the
  // first move and both halves of the seventh annotated end the
  // seventh at column 80.
  Load(KnightShuffle(8, {0, 12, 13}));
  const std::vector<std::string> exact = LinesOf(MoveTextOf(Saved("*")));
  ASSERT_EQ(exact.size(), 3u);
  EXPECT_EQ(exact[0], "1. Nf3! Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 5. Nf3 Nf6 6. Ng1 Ng8 7. Nf3! Nf6!");
  EXPECT_EQ(exact[1], "8. Ng1 Ng8 *");
  EXPECT_EQ(exact[2], "");
}

TEST_F(PgnFiles, AnnotationsStayApartFromTheTokensAfterThem) {
  // Glyphs before a variation or a rest-of-line comment: the saved file
  // keeps a blank after each, and reads back to the same moves and comments.
  Load("1. e4 e5 2. Nf3 $1 ; an aside\nNc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 $6 (6. Bd3 d6) 6... b5 $2 {late} "
       "7. Bb3 d6 *");
  const std::string moves = "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6";
  ASSERT_EQ(HistorySans(), moves);
  const std::string first = Saved("*");
  EXPECT_EQ(first.find("$6("), std::string::npos) << first;
  EXPECT_EQ(first.find("$1;"), std::string::npos) << first;
  Load(first);
  EXPECT_EQ(HistorySans(), moves);
  EXPECT_NE(CommentOf(2).find("an aside"), std::string::npos) << CommentOf(2);
  EXPECT_NE(CommentOf(10).find("(6. Bd3 d6)"), std::string::npos) << CommentOf(10);
  EXPECT_NE(CommentOf(11).find("{late}"), std::string::npos) << CommentOf(11);
  EXPECT_EQ(Saved("*"), first);
}

TEST_F(PgnFiles, TheResultIsSavedInTheTagAndAfterTheMoves) {
  struct Case {
    const char* what;
    const char* fen;
    std::vector<const char*> lines;
    const char* result;
  } cases[] = {
      {"mate on the board", nullptr, {"f3", "e5", "g4", "Qh4"}, "0-1"},
      {"stalemate on the board", "7k/8/6Q1/8/8/8/8/K7 w - - 0 1", {"Qf7"}, "1/2-1/2"},
      {"the result command", nullptr, {"d4", "name Someone", "result 1-0"}, "1-0"},
      {"a game going on", nullptr, {"e4", "e5"}, "*"},
  };
  for (const Case& c : cases) {
    NewGame();
    ResetHistory();
    SetMode(ForceMode);
    if (c.fen) TypeLine((std::string("setboard ") + c.fen).c_str());
    for (const char* line : c.lines) TypeLine(line);
    const std::string moves = HistorySans();
    const Key64 position = PositionKey;
    const std::string saved = Saved();
    EXPECT_NE(saved.find(std::string("[Result \"") + c.result + "\"]\n"), std::string::npos) << c.what << saved;
    const std::string text = MoveTextOf(saved);
    EXPECT_EQ(text.substr(text.size() - std::strlen(c.result) - 3), std::string(" ") + c.result + "\n\n")
        << c.what << saved;
    // The program reads its own file back to the same game and result.
    NewGame();
    ResetHistory();
    Load(saved);
    EXPECT_EQ(HistorySans(), moves) << c.what;
    EXPECT_EQ(PositionKey, position) << c.what;
    ASSERT_TRUE(GameTags.result) << c.what;
    EXPECT_EQ(*GameTags.result, c.result) << c.what;
    EXPECT_EQ(Saved(), saved) << c.what;
  }
  ClearMode(ForceMode);
}

TEST_F(PgnFiles, WhatOpensAVariationBeforeItsFirstMoveIsSavedAsComments) {
  // Glyphs and result marks before a variation's first move annotate no
  // move; readers refuse them there, and a variation without a move.
  struct Case {
    const char* loaded;
    const char* saved;
  } cases[] = {
      {"1. e4 e5 ($142 1... c5) *", "1. e4 e5 \n({$142} 1... c5)\n*\n\n"},
      {"1. e4 e5 (* 1... c5 {goes on}) *", "1. e4 e5 \n({*} 1... c5 {goes on})\n*\n\n"},
      {"1. e4 e5 ({a win} $18 1... c5) *", "1. e4 e5 \n({a win} {$18} 1... c5)\n*\n\n"},
      {"1. e4 e5 ($1) *", "1. e4 e5 \n{$1}\n*\n\n"},
      {"1. e4 e5 ( ( {only words} ) ) *", "1. e4 e5 \n{only words}\n*\n\n"},
      {"1. e4 e5 (1... c5 $1 (1... d5)) *", "1. e4 e5 \n(1... c5 $1 (1... d5))\n*\n\n"},
  };
  for (const Case& c : cases) ExpectSavedAndReadBack(c.loaded, c.saved);
}

TEST_F(PgnFiles, WhatTheFileLeftOpenIsClosedWhenSaved) {
  // A file that ends inside a variation or a comment: the saved game closes
  // them, keeps their words, and reads back with its result.
  struct Case {
    const char* loaded;
    const char* saved;
  } cases[] = {
      {"1. e4 e5 (", "1. e4 e5 *\n\n"},
      {"1. e4 e5 ( ", "1. e4 e5 *\n\n"},
      {"1. e4 e5 (1... c5 (1... d5", "1. e4 e5 \n(1... c5 (1... d5))\n*\n\n"},
      {"1. e4 e5 {open", "1. e4 e5 \n{open}\n*\n\n"},
      {"1. e4 e5 (1... c5 {open (", "1. e4 e5 \n(1... c5 {open (})\n*\n\n"},
      {"1. e4 e5 (1... c5 ; aside (", "1. e4 e5 \n(1... c5 { aside (}\n)\n*\n\n"},
      {"1. e4 e5 (1... c5 ; a } ((", "1. e4 e5 \n(1... c5 ; a } ((\n)\n*\n\n"},
  };
  for (const Case& c : cases) ExpectSavedAndReadBack(c.loaded, c.saved);
}

TEST_F(PgnFiles, LoadReportsAndKeepsWhatItCould) {
  EXPECT_EQ(Printed([] { LoadPgn("missing.pgn"); }), "Cannot open file missing.pgn\n");
  const std::string printed = Load("1. e4 e5 2. Ke3 Nc6 *");
  EXPECT_EQ(printed.rfind("Illegal move: Ke3\n", 0), 0u) << printed;  // then the board
  EXPECT_EQ(HistorySans(), "e4 e5");
  EXPECT_EQ(Printed([] { SavePgn("no/such/dir.pgn", ""); }), "Cannot write to file no/such/dir.pgn: No such file or directory\n");
}

TEST_F(PgnFiles, ALoadThatCannotFinishKeepsTheWholeGame) {
  Load("[Event \"Kept\"]\n[ECO \"C20\"]\n\n{Before} 1. e4 {a comment} e5 (1... c5) 2. Nf3 *");
  Printed([] { Dispatch("Nc6"); });
  const std::string before = Saved();
  std::filesystem::create_directory("adir");
  WriteWholeFile("empty.pgn", "");
  WriteWholeFile("badfen.pgn", "[FEN \"4k3/8/8/8/8/8/8/P3K3 w - - 0 1\"]\n\n1. Kd2 *");
  struct Case {
    const char* file;
    const char* says;
  } cases[] = {
      {"adir", "Error reading the PGN input: Is a directory\n"},
      {"empty.pgn", "No game found in empty.pgn\n"},
      {"badfen.pgn", "Error: FEN tag refused (a pawn on the first or last rank): 4k3/8/8/8/8/8/8/P3K3 w - - 0 1\n"},
  };
  for (const Case& c : cases) {
    const std::string printed = Printed([&c] { LoadPgn(c.file); });
    EXPECT_EQ(printed, std::string(c.says) + "The game stays as it was\n") << c.file;
    EXPECT_EQ(HistorySans(), "e4 e5 Nf3 Nc6") << c.file;
    EXPECT_EQ(Saved(), before) << c.file;
  }
}

TEST_F(PgnFiles, TheCommands) {
  EXPECT_EQ(TypeLine("pgnsave"), "Invalid filename.\n");
  Printed([] { Dispatch("e4"); });
  TypeLine("pgnsave my game.pgn");  // the name is the rest of the line
  EXPECT_NE(ReadWholeFile("my game.pgn").find("1. e4 *\n\n"), std::string::npos);
  NewGame();
  ResetHistory();
  TypeLine("pgnload my game.pgn");
  EXPECT_EQ(HistorySans(), "e4");
}

TEST_F(PgnFiles, RemoveAppendsTheGameToGameLog) {
  for (const char* move : {"e4", "e5", "Nf3"}) Printed([move] { Dispatch(move); });
  Printed([] { Dispatch("remove"); });
  EXPECT_EQ(MoveTextOf(ReadWholeFile("game.log")), "1. e4 *\n\n");
}

TEST_F(PgnFiles, ResultSavesTheGameFile) {
  Printed([] { Dispatch("name Opponent"); });
  Printed([] { Dispatch("e4"); });
  EXPECT_EQ(TypeLine("result 0-1 {White resigns}"), "Save to game.000\n");
  const std::string file = ReadWholeFile("game.000");
  EXPECT_NE(file.find("[White \"Opponent\"]\n"), std::string::npos);
  EXPECT_NE(file.find("[Result \"0-1\"]\n"), std::string::npos);
  EXPECT_EQ(MoveTextOf(file), "1. e4 {White resigns} 0-1\n\n");
}

TEST_F(PgnFiles, ANewGameForgetsTheLoadedRecord) {
  Load("[Event \"x\"]\n[ECO \"A00\"]\n{c} 1. e4 {d} *");
  NewGame();
  EXPECT_FALSE(GameTags.event);
  EXPECT_EQ(ExtraTags, "");
  EXPECT_EQ(OpeningComment, nullptr);
  EXPECT_TRUE(CommentTexts.empty());
  EXPECT_EQ(GameHistory[0].comment, nullptr);
}

}  // namespace

// A game that ended on the board does not keep the engine from playing on
// in the game loaded after it.
TEST_F(PgnFiles, ALoadedGameIsNotOver) {
  SetMode(GameOver);
  Load("1. e4 e5 *");
  EXPECT_FALSE(IsSet(GameOver));
  EXPECT_EQ(HistorySans(), "e4 e5");
}
