// Reading a game from a PGN file.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "board/engine_state.h"
#include "board/setup.h"
#include "board/snapshot.h"
#include "notation/diagram.h"
#include "pgn/game_record.h"
#include "pgn/pgn_files.h"
#include "pgn/scanner.h"
#include "search/iterate.h"
#include "search/time_control.h"
#include "search/transposition.h"

namespace {

// Everything a load replaces, kept until the load has succeeded: the
// position and where the game started, the history with its comments, the
// tags, and the game settings that a new game resets.
struct GameBackup {
  PositionSnapshot position, start;
  int historyTop = -1, lastIrreversible = 0, captures[2] = {0, 0};
  std::vector<HistoryEntry> history;
  GameTagValues tags;
  std::string extraTags, result;
  char* openingComment = nullptr;
  std::vector<std::unique_ptr<std::string>> comments;  // the texts the pointers above point into
  bool gameOver = false;
  int computerColour = Black, depthLimit = 0, outOfBook = 0;
  float moveBudget = 0;

  void Save() {
    position.Save();
    start = GameStart;
    historyTop = HistoryTop;
    lastIrreversible = LastIrreversible;
    captures[0] = CaptureCount[0];
    captures[1] = CaptureCount[1];
    history.assign(GameHistory, GameHistory + HistoryTop + 1);
    tags = GameTags;
    extraTags = ExtraTags;
    result = RecordedResult;
    openingComment = OpeningComment;
    comments = std::move(CommentTexts);
    CommentTexts.clear();
    gameOver = IsSet(GameOver);
    computerColour = ComputerColour;
    depthLimit = DepthLimit;
    outOfBook = OutOfBookCount;
    moveBudget = MoveBudget;
  }

  void Restore() {
    ClearGameRecord();
    position.Restore();
    GameStart = start;
    HistoryTop = historyTop;
    LastIrreversible = lastIrreversible;
    CaptureCount[0] = captures[0];
    CaptureCount[1] = captures[1];
    for (int i = 0; i <= historyTop; ++i) GameHistory[i] = history[static_cast<std::size_t>(i)];
    GameTags = tags;
    ExtraTags = extraTags;
    RecordedResult = result;
    OpeningComment = openingComment;
    CommentTexts = std::move(comments);
    if (gameOver) SetMode(GameOver);
    else ClearMode(GameOver);
    ComputerColour = computerColour;
    DepthLimit = depthLimit;
    OutOfBookCount = outOfBook;
    MoveBudget = moveBudget;
  }
};

}  // namespace

void LoadPgn(const char* fileName) {
  std::FILE* file = std::fopen(fileName, "r");
  if (!file) {
    std::printf("Cannot open file %s\n", fileName);
    return;
  }
  GameBackup before;
  before.Save();
  ScanSetInput(file);
  NewGame();  // also forgets the tags and comments of the game before
  // The game that was on the board may have ended; the loaded one goes on.
  ClearMode(GameOver);
  CaptureCount[White] = CaptureCount[Black] = 0;
  ScanMode = ScanLoad;
  const int result = ScanGame();
  const bool unread = ScanReadFailed(), refused = ScanRefusedPosition();
  ScanSetInput(nullptr);
  std::fclose(file);
  // A file that could not be read, that holds no game, or whose game cannot
  // be set up leaves the game that was on the board. An error inside the
  // move text keeps the moves before it, and so does an interrupt.
  if (unread || refused || result == 2) {
    if (result == 2 && !unread) std::printf("No game found in %s\n", fileName);
    before.Restore();
    std::printf("The game stays as it was\n");
    std::fflush(stdout);
    return;
  }
  if (result == ScanStopped) std::printf("Stopped after %d move%s\n", HistoryTop + 1, HistoryTop == 0 ? "" : "s");
  DrawBoard();
  ClearTransTables();
}
