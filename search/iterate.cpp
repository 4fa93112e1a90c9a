#include "search/iterate.h"

#include <cstdio>
#include <cstring>

#include "board/attacks.h"
#include "board/bits.h"
#include "board/engine_state.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "eval/evaluate.h"
#include "eval/pawn_hash.h"
#include "search/alphabeta.h"
#include "search/book_hook.h"
#include "search/clock_check.h"
#include "search/modern_search.h"
#include "search/modern_table.h"
#include "search/modern_time.h"
#include "search/movepick.h"
#include "notation/diagram.h"
#include "notation/san.h"
#include "search/root.h"
#include "search/scores.h"
#include "search/search_end.h"
#include "search/search_limits.h"
#include "search/search_style.h"
#include "search/strength.h"
#include "search/threads.h"
#include "search/time_control.h"
#include "search/transposition.h"

namespace {

const char* ColourName(int colour) { return colour == White ? "White" : "Black"; }

// Everything a search starts from afresh; only the clocks, the book
// counter and the hash tables carry over from the last one.
void ResetSearchState(int side) {
  Lazy[White] = Lazy[Black] = 150;
  MaxPosnScore[White] = MaxPosnScore[Black] = 150;
  MovesGenerated = 0;
  SearchSide = side;
  RootPawnCount = static_cast<std::int16_t>(CountSquares(Board.pieceSets[White][Pawn] | Board.pieceSets[Black][Pawn]));
  RootPieceCount = static_cast<std::int16_t>(CountSquares(Board.occupied) - RootPawnCount);
  RootMaterialBalance = Board.materialTotal[side] - Board.materialTotal[side ^ 1];
  ResetSearchStatistics(MainSearch);
  EvalCount = FullEvalCount = 0;
  PawnHashProbes = PawnHashHits = 0;
  ElapsedTime = 0;
  SearchStart = ClockSeconds();
  ClearMoveOrdering(MainSearch);
  ClearSearchPlies(MainSearch);
  if (ModernStyleActive()) {
    ClearModernState(MainSearch);
    ++ModernTableAge;
  }
  ClearMode(TimeUp);
  SearchAbandoned = false;
}

// The legal moves of the current position in the list of ply 1.
int ListLegalRootMoves() {
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  RemoveIllegalMoves(1);
  return static_cast<int>(PlyList[2] - PlyList[1]);
}

// Scores the root list for the first iteration. A search stopped before
// any move has a score plays the best-ranked move rather than whatever the
// last search left in RootMove.
void RankRootList() {
  RankRootMoves();
  PickBest(0, 1);
  RootMove = PlyList[1]->move;
}

// The search's settings as one comment line under the engine protocol: a
// front end shows only lines that start with # in its debug log.
void PrintProtocolHeader(int side, int score) {
  std::printf("# Root = %d, Phase = %d, ", score, Phase);
  if (DepthLimit != 0) std::printf("Depth = %d", DepthLimit);
  if (DepthLimit != 0 && DepthUnderClock) std::printf(", ");
  if (DepthLimit == 0 || DepthUnderClock)
    std::printf("Time = %.2f, Max = %.2f, Left = %.2f, Moves = %d", MoveBudget, HardBudget, TimeLimit[side],
                MoveLimit[side]);
  std::printf("\n");
}

void PrintHeader(int side, int score) {
  const bool thinking = IsSet(ShowThinking) && !IsSet(EngineMode), log = LogIsSeparate();
  if (IsSet(ShowThinking) && IsSet(EngineMode)) PrintProtocolHeader(side, score);
  if (thinking) {
    std::printf("Root = %d, ", score);
    std::printf("Phase = %d ", Phase);
  }
  if (log) {
    std::fprintf(LogStream, "Entered Iterate() for %s.\n", IsSet(PonderActive) ? "pondering" : "analyzing");
    std::fprintf(LogStream, "Root = %d\t", score);
    std::fprintf(LogStream, "Phase = %d\t", Phase);
  }
  if (DepthLimit != 0) {
    if (log) std::fprintf(LogStream, "Depth = %d\n", DepthLimit);
    if (thinking) std::printf("Depth = %d\n", DepthLimit);
  } else {
    if (log)
      std::fprintf(LogStream, "\nTime = %.2f, Max = %.2f, Left = %.2f, Moves= %d\n", MoveBudget, HardBudget,
                   TimeLimit[side], MoveLimit[side]);
    if (thinking)
      std::printf("\nTime = %.2f, Max = %.2f, Left = %.2f, Moves = %d\n", MoveBudget, HardBudget, TimeLimit[side],
                  MoveLimit[side]);
  }
  if (thinking) std::printf("Ply   Time     Eval      Nodes   Principal-Variation\n");
  if (log && IsSet(ShowThinking)) std::fprintf(LogStream, "Ply   Time     Eval      Nodes   Principal-Variation\n");
}

}  // namespace

int SearchInAspirationWindow(SearchThread& t, int score, bool print) {
  if (ModernStyleActive()) return ModernAspirationSearch(t, score, print);
  int alpha, beta;
  if (score > MateThreshold) {
    alpha = score - 1, beta = WindowBound;
  } else if (score < -MateThreshold) {
    alpha = -WindowBound, beta = score + 1;
  } else {
    alpha = score - 75, beta = score + 75;
  }
  t.iterationBest = NoScore;
  score = RootSearch(t, t.iterDepth, alpha, beta);
  if (score >= beta && score <= WindowBound - 1 && !t.Stopped()) {
    if (print) PrintThinkingLine(RootMove, score, '+');
    t.iterationBest = NoScore;
    score = RootSearch(t, t.iterDepth, beta, WindowBound);
  } else if (score <= alpha && !t.Stopped()) {
    if (print) PrintThinkingLine(RootMove, score, '-');
    t.iterationBest = NoScore;
    score = RootSearch(t, t.iterDepth, -WindowBound, alpha);
  }
  return score;
}

int SearchIteration(SearchThread& t, int score) {
  const bool main = t.IsMain();
  ++t.iterDepth;
  score = SearchInAspirationWindow(t, score, main);
  if (main) PrintThinkingLine(RootMove, score, '.');
  if (!t.Stopped()) {
    t.completedDepth = t.iterDepth;
    t.PublishIteration(score);
  }
  return score;
}

namespace {

// The nodes are those of all threads, the other figures the main thread's.
void PrintStatistics() {
  const SearchStatistics& s = MainSearch.stats;
  const long nodes = NodesOfAllThreads();
  const long rate = ElapsedTime > 0 ? static_cast<long>(nodes / ElapsedTime) : 0;
  std::FILE* log = LogStream;
  std::fprintf(log, "\nTime = %.1f Rate=%ld Nodes=[%ld/%ld/%ld] GenCnt=%ld\n", ElapsedTime, rate, s.SearchNodes,
               s.QuiesceNodes, nodes, static_cast<long>(MovesGenerated));
  std::fprintf(log, "Eval=[%ld/%ld] RptCnt=%ld NullCut=%ld FutlCut=%ld\n", FullEvalCount, EvalCount, s.RptCnt, s.NullCut,
               s.FutlCut);
  std::fprintf(log, "Ext: Chk=%ld Recap=%ld Pawn=%ld OneRep=%ld Horz=%ld Mate=%ld KThrt=%ld\n", s.Ext.Chk, s.Ext.Recap,
               s.Ext.Pawn, s.Ext.OneRep, s.Ext.Horz, s.Ext.Mate, s.Ext.KThrt);
  std::fprintf(log, "Material=[%d/%d : %d/%d] ", Board.materialPieces[White], Board.materialPieces[Black],
               Board.materialTotal[White], Board.materialTotal[Black]);
  std::fprintf(log, "Lazy=[%d/%d] ", Lazy[White], Lazy[Black]);
  std::fprintf(log, "MaxPosnScore=[%d/%d]\n", MaxPosnScore[White], MaxPosnScore[Black]);
  std::fprintf(log, "Hash: Success=%ld%% Collision=%ld%% Pawn=%ld%%\n", HashSuccessPercent(MainSearch.hash), HashCollisionPercent(MainSearch.hash),
               PawnHitPercent());
}

// After a move the clock of its side loses the time spent and gains the
// increment; the move count to the next control goes down, or, in sudden
// death, is set from what is left.
void ChargeClock(int side) {
  if (NoMoveCount) {
    MoveLimit[side] = (TimeLimit[side] > 0 && TimeLimit[side] <= 60) ? 60 : 35;
    const char* mark = IsSet(EngineMode) ? "# " : "";
    std::printf("%sMoveLimit is %d\n", mark, MoveLimit[side]);
    std::printf("%sTimeLimit is %f\n", mark, TimeLimit[side]);
  } else {
    MoveLimit[side] -= 1;
  }
  TimeLimit[side] -= static_cast<float>(ElapsedTime);
  if (TimeIncrement != 0) TimeLimit[side] += static_cast<float>(TimeIncrement);
  // A count that was already used up (a control set late in the game)
  // starts a new period too, instead of running negative for good. The new
  // period brings its time with it.
  if (MoveLimit[side] <= 0) {
    MoveLimit[side] = TCMove;
    if (!NoMoveCount) TimeLimit[side] += TcMinutes * 60;
  }
}

void AnnounceMove() {
  const char* san = GameHistory[HistoryTop].san;
  if (IsSet(EngineMode)) {
    const char* coord = MoveToCoord(RootMove);
    std::printf("move %s\n", coord);
    std::fflush(stdout);
    if (LogIsSeparate()) {
      std::fprintf(LogStream, "%d. ... %s\n", HistoryTop / 2 + 1, coord);
      std::fprintf(LogStream, "My move is: %s\n", coord);
      std::fflush(LogStream);
    }
    return;
  }
  if (!BookMoveFound) PrintStatistics();
  if (!IsSet(SolveMode)) DrawBoard();
  std::printf("\nMy move is : %s\n", san);
  std::fflush(stdout);
  if (LogIsSeparate()) {
    std::fprintf(LogStream, "\nMy move is : %s\n", san);
    std::fflush(LogStream);
  }
}

void AnnounceResult(const char* text) {
  std::printf("%s\n", text);
  std::fflush(stdout);
  SetMode(GameOver);
}

// The game seen from the side now to move, after the engine's move.
void CheckGameEnd(int engineSide) {
  const int mover = Board.sideToMove;
  if (ListLegalRootMoves() == 0) {
    if (IsAttacked(Board.kingSquare[mover], engineSide))
      AnnounceResult(SearchSide == Black ? "0-1 {computer wins as black}" : "1-0 {computer wins as white}");
    else
      AnnounceResult("1/2-1/2 {stalemate}");
  }
  if (HistoryTop - LastIrreversible > 100) {
    AnnounceResult("1/2-1/2 {Draw by 50 move rule}");
    return;
  }
  if (RepetitionCount() >= 2) AnnounceResult("1/2-1/2 {Draw by 3-fold repetion}");
}

// No legal move for the side to move: the engine has been mated or
// stalemated (or the game had ended already).
// A ponder or analysis search is not the engine's own move: it reports
// nothing, or every line typed at a finished game would repeat the result.
void NoMoveToPlay(int side) {
  if (!IsSet(GameOver | PonderActive)) {
    if (IsAttacked(Board.kingSquare[side], side ^ 1))
      std::printf("%s\n", SearchSide == Black ? "1-0 {computer loses as black}" : "0-1 {computer loses as white}");
    else
      std::printf("%s\n", "1/2-1/2 {stalemate}");
    std::fflush(stdout);
  }
  SetMode(TimeUp | GameOver);
}

// The opponent's move the engine's line continues with, once the engine's
// move is made: the line's second move. A book move has no line.
void NoteExpectedReply() {
  Move line[2];
  ExpectedReply = !BookMoveFound && CollectPrincipalVariation(RootMove, RootScore, line, 2) == 2 ? line[1] : 0;
}

}  // namespace

float EngineClock(int side) {
  // Under an increment-only control nobody but a front end keeps the clock:
  // at the prompt it starts empty and each move earns its increment after
  // it is made, so a move may spend what it earns.
  if (IncrementOnly && !ClockReported && TimeLimit[side] < TimeIncrement) return static_cast<float>(TimeIncrement);
  return TimeLimit[side];
}

void SetClockBudget(int side) {
  // A front end counts the moves to the control from the start of the game
  // or position, whoever made them, and so does the engine under it.
  if (IsSet(EngineMode) && !NoMoveCount && TCMove > 0) {
    const int plies = HistoryTop + 1;
    const int first = (Board.sideToMove + plies) & 1;
    const int made = MovesBeforeHistory[side] + (side == first ? (plies + 1) / 2 : plies / 2);
    MoveLimit[side] = TCMove - made % TCMove;
  }
  const float clock = EngineClock(side);
  MoveBudget = ClockShare(clock, MoveLimit[side], TCMove, NoMoveCount, OutOfBookCount);
  if (TimeIncrement != 0 && MoveBudget < TimeIncrement) {
    std::printf("%sTimeLimit[%s] = %6.2f\n", IsSet(EngineMode) ? "# " : "", ColourName(side), TimeLimit[side]);
    if (clock > 30.0f) MoveBudget = static_cast<float>(TimeIncrement);
  }
  // With nothing on the clock but the increments, spend about one a move.
  if (IncrementOnly && MoveBudget < TimeIncrement * 0.8f) MoveBudget = TimeIncrement * 0.8f;
  // A clock nearly run down (the share above keeps 2 s back) still gives
  // each move to the control half its share of what is left, never nothing
  // or less.
  const int moves = MoveLimit[side] >= 1 ? MoveLimit[side] : TCMove >= 1 ? TCMove : 35;
  const float share = UsableClock(clock) / static_cast<float>(2 * moves);
  if (MoveBudget < share) MoveBudget = share;
}

void LimitBudgetsByClock(int side) {
  float limit = 0;
  if (IsSet(ClockControl)) limit = UsableClock(EngineClock(side));
  else if (FixedMoveSeconds > 0) limit = FixedMoveLimit(FixedMoveSeconds);
  if (limit <= 0) return;
  if (HardBudget > limit) HardBudget = limit;
  if (MoveBudget > HardBudget) MoveBudget = HardBudget;
}

void Iterate() {
  const int side = Board.sideToMove;
  const bool level = LevelSearchWanted();
  const LevelStyleScope levelStyle(level);
  ResetSearchState(side);
  if (IsSet(ClockControl)) SetClockBudget(side);

  MainSearch.iterDepth = 0;
  const int legalMoves = KeepSearchMoves(ListLegalRootMoves());
  MainSearch.inCheck[1] = IsAttacked(Board.kingSquare[side], side ^ 1);
  if (legalMoves == 0) {
    NoMoveToPlay(side);
    return;
  }
  // The history has room for a fixed number of game moves; a game that
  // long ends without another move of the engine.
  if (!IsSet(PonderActive) && GameHistoryFull()) {
    std::printf("Game too long: no more moves can be played\n");
    std::fflush(stdout);
    SetMode(TimeUp | GameOver);
    return;
  }
  RankRootList();
  // A forced move is played at once, unless the front end asked for the
  // search itself (its lines and score) or for one iteration's report.
  if (legalMoves == 1 && ForcedMovePlayedUnsearched()) SetMode(TimeUp);

  int score = EvaluatePosition(-WindowBound, WindowBound);
  RootScore = score;
  BookMoveFound = false;
  if (!IsSet(SolveMode | PonderActive) && OutOfBookCount <= 3 && SearchLimits.useBook) {
    if (BookChoosesMove()) {
      OutOfBookCount = 0;
      BookMoveFound = true;
      SetMode(TimeUp);
    } else {
      ++OutOfBookCount;
      RankRootList();  // the book listed the moves afresh
    }
  } else {
    ++OutOfBookCount;
  }

  HardBudget = 4.0f * MoveBudget;
  LimitBudgetsByClock(side);
  if (SearchLimits.hardSeconds > 0 && HardBudget > SearchLimits.hardSeconds)
    HardBudget = static_cast<float>(SearchLimits.hardSeconds);
  PrintHeader(side, score);

  if (level) BeginLevelSearch();
  if (!IsSet(TimeUp)) StartHelpers(score);
  const bool modern = ModernStyleActive();
  if (modern) ModernTimeBegin();
  while (!IsSet(TimeUp)) {
    score = SearchLimits.multiPv > 1 && legalMoves > 1 ? SearchMultiPvIteration(MainSearch, score)
                                                        : SearchIteration(MainSearch, score);
    RootScore = score;
    if (level && !LevelIterationDone(MainSearch, score)) break;
    const int depth = MainSearch.iterDepth;
    if (modern && ModernTimeManaged()) {
      if (!IsSet(TimeUp) && ModernTimeAfterIteration(score, RootMove, depth)) SetMode(TimeUp);
    } else if (ClockEndsSearch() && (IsSet(ClockControl) || SearchLimits.shareOfClock) &&
               ElapsedTime >= MoveBudget * 2.0 / 3.0) {
      SetMode(TimeUp);
    }
    if (MateLimitReached(score)) SetMode(TimeUp);
    if (IterationsEndHere(legalMoves)) SetMode(TimeUp);  // a mate proven, or a forced move
    if (!IsSet(PonderActive) && depth == DepthLimit) break;
    // Lines end at MaxPly, so deeper iterations could see nothing new.
    if (depth >= MaxPly - 1) {
      SpendBudgetWhenMated();
      break;
    }
  }
  if (modern) ModernTimeEnd();
  // A helper that got deeper than the main thread knows the better move.
  if (StopHelpers())
    if (const Move deeper = DeeperHelperMove(MainSearch.completedDepth)) RootMove = deeper;
  if (level) FinishLevelSearch(legalMoves);
  ElapsedTime = ClockSeconds() - SearchStart;
  // A ponder search that finished an iteration knows the opponent's best
  // move, unless the engine's own search already named one here.
  if (IsSet(PonderActive) && MainSearch.iterDepth > 1 && (ExpectedReply == 0 || ExpectedReplyKey != PositionKey)) {
    ExpectedReply = RootMove;
    ExpectedReplyKey = PositionKey;
  }
  if (IsSet(PonderActive) || SearchLimits.reportOnly || SearchAbandoned) return;
  NoteExpectedReply();


  MoveToSan(RootMove, 1);
  HistoryEntry& next = GameHistory[HistoryTop + 1];
  std::memcpy(next.san, SanBuffer, sizeof next.san);
  next.san[sizeof next.san - 1] = '\0';
  next.thinkSeconds = static_cast<float>(ElapsedTime);
  PlayMove(side, &RootMove);
  ExpectedReplyKey = PositionKey;
  EngineSide = side;

  if (IsSet(ClockControl)) ChargeClock(side);
  AnnounceMove();
  CheckGameEnd(side);
}
