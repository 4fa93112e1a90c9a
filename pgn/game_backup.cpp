#include "pgn/game_backup.h"

#include <algorithm>
#include <cstring>

#include "board/engine_state.h"
#include "board/setup.h"
#include "search/iterate.h"
#include "search/time_control.h"

namespace {

// The bits of the mode word that belong to the game rather than to the
// program's mode or the search under way.
constexpr std::uint32_t GameModeBits = ThinkPending | ForceMode | GameOver | HashOn | NullMoveOn;

}  // namespace

void GameBackup::Save() {
  position_.Save();
  start_ = GameStart;
  historyTop_ = HistoryTop;
  lastIrreversible_ = LastIrreversible;
  captures_[0] = CaptureCount[0];
  captures_[1] = CaptureCount[1];
  history_.assign(GameHistory, GameHistory + std::min(HistoryTop + 2, HistorySize));
  positionRefused_ = PositionRefused;
  tags_ = GameTags;
  extraTags_ = ExtraTags;
  result_ = RecordedResult;
  openingComment_ = OpeningComment;
  comments_ = std::move(CommentTexts);
  CommentTexts.clear();
  std::memcpy(playerName_, PlayerName, sizeof playerName_);
  engineRating_ = EngineRating;
  opponentRating_ = OpponentRating;
  modeBits_ = ModeFlags.load(std::memory_order_relaxed) & GameModeBits;
  computerColour_ = ComputerColour;
  engineSide_ = EngineSide;
  outOfBook_ = OutOfBookCount;
  expectedReply_ = ExpectedReply;
  expectedReplyKey_ = ExpectedReplyKey;
  for (int c = White; c <= Black; ++c) {
    timeLimit_[c] = TimeLimit[c];
    moveLimit_[c] = MoveLimit[c];
    movesBeforeHistory_[c] = MovesBeforeHistory[c];
  }
  tcMove_ = TCMove;
  timeIncrement_ = TimeIncrement;
  depthLimit_ = DepthLimit;
  tcMinutes_ = TcMinutes;
  fixedMoveSeconds_ = FixedMoveSeconds;
  moveBudget_ = MoveBudget;
  noMoveCount_ = NoMoveCount;
  incrementOnly_ = IncrementOnly;
  depthUnderClock_ = DepthUnderClock;
  clockReported_ = ClockReported;
}

void GameBackup::Restore() {
  ClearGameRecord();
  position_.Restore();
  GameStart = start_;
  HistoryTop = historyTop_;
  LastIrreversible = lastIrreversible_;
  CaptureCount[0] = captures_[0];
  CaptureCount[1] = captures_[1];
  std::copy(history_.begin(), history_.end(), GameHistory);
  PositionRefused = positionRefused_;
  GameTags = tags_;
  ExtraTags = extraTags_;
  RecordedResult = result_;
  OpeningComment = openingComment_;
  CommentTexts = std::move(comments_);
  comments_.clear();
  std::memcpy(PlayerName, playerName_, sizeof playerName_);
  EngineRating = engineRating_;
  OpponentRating = opponentRating_;
  ClearMode(GameModeBits & ~modeBits_);
  SetMode(modeBits_);
  ComputerColour = computerColour_;
  EngineSide = engineSide_;
  OutOfBookCount = outOfBook_;
  ExpectedReply = expectedReply_;
  ExpectedReplyKey = expectedReplyKey_;
  for (int c = White; c <= Black; ++c) {
    TimeLimit[c] = timeLimit_[c];
    MoveLimit[c] = moveLimit_[c];
    MovesBeforeHistory[c] = movesBeforeHistory_[c];
  }
  TCMove = tcMove_;
  TimeIncrement = timeIncrement_;
  DepthLimit = depthLimit_;
  TcMinutes = tcMinutes_;
  FixedMoveSeconds = fixedMoveSeconds_;
  MoveBudget = moveBudget_;
  NoMoveCount = noMoveCount_;
  IncrementOnly = incrementOnly_;
  DepthUnderClock = depthUnderClock_;
  ClockReported = clockReported_;
}
