#include "pgn/game_backup.h"

#include <algorithm>

#include "board/engine_state.h"
#include "board/setup.h"
#include "pgn/game_record.h"
#include "search/iterate.h"
#include "search/time_control.h"

namespace {

// The bits of the mode word that belong to the game rather than to the
// program's mode or the search under way.
constexpr std::uint32_t GameModeBits = ThinkPending | ForceMode | GameOver | HashOn | NullMoveOn;

}  // namespace

void GameBackup::Save() {
  values_ = KeptValues{};
  position_.Save();
  history_.assign(GameHistory, GameHistory + std::min(HistoryTop + 2, HistorySize));
  comments_ = std::move(CommentTexts);
  CommentTexts.clear();
  modeBits_ = ModeFlags.load(std::memory_order_relaxed) & GameModeBits;
  // The record and the players.
  values_.Keep(GameStart);
  values_.Keep(HistoryTop);
  values_.Keep(LastIrreversible);
  values_.Keep(CaptureCount);
  values_.Keep(PositionRefused);
  values_.Keep(GameTags);
  values_.Keep(ExtraTags);
  values_.Keep(RecordedResult);
  values_.Keep(OpeningComment);
  values_.Keep(PlayerName);
  values_.Keep(EngineRating);
  values_.Keep(OpponentRating);
  // The engine's part in the game and the clocks.
  values_.Keep(ComputerColour);
  values_.Keep(EngineSide);
  values_.Keep(OutOfBookCount);
  values_.Keep(ExpectedReply);
  values_.Keep(ExpectedReplyKey);
  values_.Keep(TimeLimit);
  values_.Keep(MoveLimit);
  values_.Keep(MovesBeforeHistory);
  values_.Keep(TCMove);
  values_.Keep(TimeIncrement);
  values_.Keep(DepthLimit);
  values_.Keep(TcMinutes);
  values_.Keep(FixedMoveSeconds);
  values_.Keep(MoveBudget);
  values_.Keep(NoMoveCount);
  values_.Keep(IncrementOnly);
  values_.Keep(DepthUnderClock);
  values_.Keep(ClockReported);
}

void GameBackup::Restore() {
  ClearGameRecord();
  position_.Restore();
  std::copy(history_.begin(), history_.end(), GameHistory);
  CommentTexts = std::move(comments_);
  comments_.clear();
  ClearMode(GameModeBits & ~modeBits_);
  SetMode(modeBits_);
  values_.Restore();
}
