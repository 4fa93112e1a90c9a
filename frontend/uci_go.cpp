// go: the limits of the search, the clock mapped onto the engine's own time
// management, the search itself and the one bestmove that answers it.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "board/attacks.h"
#include "board/engine_state.h"
#include "board/movegen.h"
#include "frontend/uci.h"
#include "search/hash_size_commands.h"
#include "search/iterate.h"
#include "search/movepick.h"
#include "search/search_limits.h"
#include "search/time_control.h"

namespace {

// A budget too large to ever run out: the search ends by its other limits.
constexpr float Unlimited = 1.0e9f;

struct GoRequest {
  long long time[2] = {-1, -1};  // milliseconds on each clock; -1 when not given
  long long increment[2] = {0, 0};
  long long movesToGo = 0;
  long long depth = 0, nodes = 0, mate = 0, moveTime = -1;
  bool infinite = false, ponder = false;
  std::vector<Move> searchMoves;
};

// What the search takes on at ponderhit: the budget of the move it was
// pondering, as if it had been asked to play it under the clock.
struct ClockBudget {
  bool timed = false;        // the go gave a clock or a move time
  bool shareOfClock = false;  // a clock (not a fixed move time)
  float soft = Unlimited;
  double hard = 0;
};
ClockBudget PonderBudget;
bool PonderLimited = false;  // the ponder search has a limit that applies after ponderhit

// Reads the number after a keyword of go. Times a GUI gives as negative
// (a clock that has run out) count as zero.
bool IsGoKeyword(const std::string& w);

bool ReadNumber(const UciWords& words, std::size_t& i, long long* value) {
  if (i + 1 >= words.size() || !ParseWholeNumber(words[i + 1].c_str(), value)) {
    UciLine("info string go: %s needs a whole number", words[i].c_str());
    if (i + 1 < words.size() && !IsGoKeyword(words[i + 1])) ++i;  // the word that is not one
    return false;
  }
  ++i;
  if (*value < 0) *value = 0;
  return true;
}

bool IsGoKeyword(const std::string& w) {
  static const char* const Keywords[] = {"wtime", "btime", "winc",     "binc",     "movestogo",   "depth",
                                         "nodes", "mate",  "movetime", "infinite", "searchmoves", "ponder"};
  for (const char* k : Keywords)
    if (w == k) return true;
  return false;
}

GoRequest ReadGo(const UciWords& words) {
  GoRequest go;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& w = words[i];
    long long value = 0;
    if (w == "infinite") go.infinite = true;
    else if (w == "ponder") go.ponder = true;
    else if (w == "searchmoves") {
      // The moves run to the next keyword; one that is not legal here is
      // left out and said so.
      for (; i + 1 < words.size() && !IsGoKeyword(words[i + 1]); ++i) {
        const Move move = LegalMoveOfText(words[i + 1]);
        if (move == 0) UciLine("info string go: searchmoves: %s is not a legal move here", words[i + 1].c_str());
        else if (go.searchMoves.size() < MovesPerPly) go.searchMoves.push_back(move);
      }
    } else if (w == "wtime" && ReadNumber(words, i, &value)) go.time[White] = value;
    else if (w == "btime" && ReadNumber(words, i, &value)) go.time[Black] = value;
    else if (w == "winc" && ReadNumber(words, i, &value)) go.increment[White] = value;
    else if (w == "binc" && ReadNumber(words, i, &value)) go.increment[Black] = value;
    else if (w == "movestogo" && ReadNumber(words, i, &value)) go.movesToGo = value;
    else if (w == "depth" && ReadNumber(words, i, &value)) go.depth = value;
    else if (w == "nodes" && ReadNumber(words, i, &value)) go.nodes = value;
    else if (w == "mate" && ReadNumber(words, i, &value)) go.mate = value;
    else if (w == "movetime" && ReadNumber(words, i, &value)) go.moveTime = value;
    else if (IsGoKeyword(w)) {
      // the number was missing; already said
    } else UciLine("info string go: unknown word %s", w.c_str());
  }
  return go;
}

// The clock of the side to move as the engine's time management sees it:
// its share of the time left over the moves to the next control (or, in
// sudden death, as many as the engine expects to play), the increment as a
// floor once enough is left. The hard limit keeps well inside the clock, so
// a slow iteration can never lose on time.
ClockBudget BudgetOf(const GoRequest& go, int side) {
  ClockBudget budget;
  if (go.time[side] >= 0) {
    const float left = static_cast<float>(go.time[side] / 1000.0);
    const float increment = static_cast<float>(go.increment[side] / 1000.0);
    const bool suddenDeath = go.movesToGo <= 0;
    const int moves = suddenDeath ? (left <= 60 ? 60 : 35) : static_cast<int>(std::min(go.movesToGo, 1000LL));
    float soft = ClockShare(left, moves, suddenDeath ? 35 : moves, suddenDeath, OutOfBookCount);
    if (increment > 0 && soft < increment && left > 30) soft = increment;
    const double hard =
        std::max(0.005, std::min({4.0 * soft, 0.25 * left + 0.5 * increment, 0.8 * left}) - 0.01);
    soft = std::max(soft, static_cast<float>(0.02 * left + 0.5 * increment));
    budget.soft = std::min(soft, static_cast<float>(hard));
    budget.hard = hard;
    budget.timed = budget.shareOfClock = true;
  }
  if (go.moveTime >= 0) {
    // Never beyond the given time: a little is kept back for the answer
    // to reach the GUI.
    const double seconds = go.moveTime / 1000.0;
    const double limit = std::max(0.001, seconds - std::min(0.05, seconds * 0.1));
    if (!budget.timed || limit < budget.hard) {
      budget.soft = static_cast<float>(limit);
      budget.hard = limit;
      budget.shareOfClock = false;
    }
    budget.timed = true;
  }
  return budget;
}

void UseBudget(const ClockBudget& budget) {
  MoveBudget = budget.soft;
  SearchLimits.hardSeconds = budget.hard;
  SearchLimits.shareOfClock = budget.shareOfClock;
}

int LegalMoveCount() {
  PlyList[1] = MoveStore;
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  RemoveIllegalMoves(1);
  return static_cast<int>(PlyList[2] - PlyList[1]);
}

// The move the search chose, or any legal move should it have none.
Move ChosenMove() {
  if (RootMove != 0 && IsLegalMove(RootMove)) return RootMove;
  LegalMoveCount();
  return PlyList[2] > PlyList[1] ? PlyList[1]->move : 0;
}

void PrintBestMove(Move best) {
  if (best == 0) {
    UciLine("bestmove 0000");
    return;
  }
  char text[8];
  std::snprintf(text, sizeof text, "%s", MoveToCoord(best));
  const Move ponder = PonderMoveAfter(best);
  if (ponder != 0) UciLine("bestmove %s ponder %s", text, MoveToCoord(ponder));
  else UciLine("bestmove %s", text);
}

// Sets up the search for the request.
void PrepareSearch(const GoRequest& go) {
  const int side = Board.sideToMove;
  SearchLimits = SearchLimitSet{};
  SearchLimits.reportOnly = true;
  SearchLimits.untilStopped = go.infinite || go.ponder;
  // Analysis sees the position at full strength; a ponder search is the
  // engine's own move in waiting and plays at the level.
  SearchLimits.analysis = go.infinite;
  // Under the clock a forced move is played at once; a search to a depth,
  // a node count or a mate is asked for its lines, forced or not.
  SearchLimits.searchForcedMove = go.depth > 0 || go.nodes > 0 || go.mate > 0;
  // Even then the GUI hears a score and a time before the bestmove.
  SearchLimits.reportForcedMove = true;
  // Without any limit the search would only end at its deepest iteration:
  // a command that needs the engine at rest stops it then.
  PonderLimited = go.depth > 0 || go.nodes > 0 || go.mate > 0 || go.moveTime >= 0 || go.time[side] >= 0;
  EndsByItself = !go.infinite && !go.ponder && PonderLimited;
  SearchLimits.multiPv = std::max(1, UciSettings.multiPv);
  SearchLimits.nodes = go.nodes > 0 ? static_cast<long>(go.nodes) : 0;
  SearchLimits.mateMoves = go.mate > 0 ? static_cast<int>(std::min(go.mate, 100LL)) : 0;
  SearchLimits.useBook = UciSettings.ownBook && !go.infinite && !go.ponder && go.mate == 0 &&
                         go.searchMoves.empty() && SearchLimits.multiPv == 1;
  for (const Move move : go.searchMoves) SearchLimits.searchMoves[SearchLimits.searchMoveCount++] = move;

  DepthLimit = go.depth > 0 ? static_cast<int>(std::min<long long>(go.depth, MaxPly - 1)) : 0;
  // A mate in N moves lies 2N - 1 plies deep; a few plies more let the
  // extensions and pruning find it, and no mate search goes on for ever.
  if (DepthLimit == 0 && go.mate > 0 && go.time[side] < 0 && go.moveTime < 0 && !go.infinite)
    DepthLimit = static_cast<int>(std::min<long long>(2 * go.mate + 4, MaxPly - 1));

  ComputerColour = side;
  ClearMode(ClockControl | PonderActive | ShowThinking);
  NoMoveCount = false;
  const ClockBudget budget = BudgetOf(go, side);
  if (go.ponder || go.infinite) {
    PonderBudget = go.infinite ? ClockBudget{} : budget;
    UseBudget(ClockBudget{});
  } else {
    UseBudget(budget);
  }
}

}  // namespace

void ApplyPonderHit() {
  SearchLimits.untilStopped = false;
  EndsByItself = PonderLimited;
  if (!PonderBudget.timed) return;  // no clock was given: the search goes on until stop
  const double elapsed = ClockSeconds() - SearchStart;
  // The time already spent pondering counts for the budget, but the hard
  // limit runs from now: the GUI's clock started with the move.
  MoveBudget = PonderBudget.soft;
  HardBudget = static_cast<float>(elapsed + PonderBudget.hard);
  SearchLimits.hardSeconds = HardBudget;
  SearchLimits.shareOfClock = PonderBudget.shareOfClock;
}

void UciGoCommand(const UciWords& words) {
  SearchLimits = SearchLimitSet{};
  const GoRequest go = ReadGo(words);
  ResetUciReports();
  StopSeen = false;
  ResetSearchInput();
  Move best = 0;
  bool untilStopped = go.infinite || go.ponder;
  if (PositionRefused) {
    UciLine("info string No position to search: the last position command was refused");
  } else if (LegalMoveCount() == 0) {
    const int side = Board.sideToMove;
    UciLine("info depth 0 score %s", IsAttacked(Board.kingSquare[side], side ^ 1) ? "mate 0" : "cp 0");
  } else {
    PrepareSearch(go);
    if (UciSettings.debug)
      UciLine("info string depth limit %d, nodes %ld, budget %.3f s, hard limit %.3f s", DepthLimit,
              SearchLimits.nodes, MoveBudget, SearchLimits.hardSeconds);
    SearchInputPoll = PollUciInputDuringSearch;
    Iterate();
    SearchInputPoll = nullptr;
    best = ChosenMove();
    if (BookMoveFound && best != 0) UciLine("info string book move %s", MoveToCoord(best));
    ReportSearchEnd(best);
    untilStopped = SearchLimits.untilStopped;
  }
  // An infinite or ponder search answers only after stop (or ponderhit),
  // even when it ended by itself or never began; ponderhit turns a ponder
  // search into one that ends by itself.
  if (untilStopped && !StopSeen) WaitForStop();
  // After quit the GUI has let the engine go and reads no answer.
  if (!IsSet(QuitPending)) PrintBestMove(best);
  SearchLimits = SearchLimitSet{};
}
