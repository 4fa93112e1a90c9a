// A copy of the game in progress, for commands that use the board for work
// of their own or try to replace the game and may fail: everything a new
// game resets, so that putting the copy back leaves the game, its record,
// the clocks and the engine's part in it exactly as they were.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/snapshot.h"
#include "pgn/game_record.h"

class GameBackup {
 public:
  // Takes the copy. The comment texts move into the copy (the history's
  // comment pointers point into them), so the game has none until Restore.
  void Save();
  // Puts the game back as it was at Save.
  void Restore();

 private:
  // The board, where the record starts and the history (with the entry the
  // next move will fill, whose key the repetition test reads).
  PositionSnapshot position_{}, start_{};
  int historyTop_ = -1, lastIrreversible_ = 0, captures_[2] = {0, 0};
  std::vector<HistoryEntry> history_;
  bool positionRefused_ = false;
  // The record: tags, result, comments, the players.
  GameTagValues tags_;
  std::string extraTags_, result_;
  char* openingComment_ = nullptr;
  std::vector<std::unique_ptr<std::string>> comments_;
  char playerName_[PlayerNameSize] = {};
  int engineRating_ = 0, opponentRating_ = 0;
  // The mode bits a game sets (force, over, the search's switches).
  std::uint32_t modeBits_ = 0;
  // The engine's part and the clocks.
  int computerColour_ = Black, engineSide_ = -1, outOfBook_ = 0;
  Move expectedReply_ = 0;
  Key64 expectedReplyKey_ = 0;
  float timeLimit_[2] = {0, 0};
  int moveLimit_[2] = {0, 0}, movesBeforeHistory_[2] = {0, 0};
  int tcMove_ = 0, timeIncrement_ = 0, depthLimit_ = 0;
  float tcMinutes_ = 0, fixedMoveSeconds_ = 0, moveBudget_ = 0;
  bool noMoveCount_ = false, incrementOnly_ = false, depthUnderClock_ = false, clockReported_ = false;
};
