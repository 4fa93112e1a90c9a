#include "search/strength.h"

#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include "board/engine_state.h"
#include "board/mate_in_one.h"
#include "search/clock_check.h"
#include "search/iterate.h"
#include "search/scores.h"
#include "search/search_limits.h"
#include "search/threads.h"
#include "search/time_control.h"
#include "search/transposition.h"

namespace {

constexpr int RowCount = static_cast<int>(sizeof StrengthTable / sizeof StrengthTable[0]);
static_assert(RowCount >= 2 && StrengthTable[0].elo == StrengthFloor, "the table starts at the floor");
static_assert(StrengthTable[RowCount - 1].nodes == 0, "the last row is full strength");

// Between the last limited row and full strength the budget grows as if
// every doubling of nodes gained this many Elo, a usual figure for searches
// of this size; the rows are close enough that the guess matters little.
constexpr double EloPerDoubling = 100;

// Scores beyond this are mates or a won game either way: the choice
// compares them as equals, and a far worse move is never a candidate.
constexpr int ScoreCap = 3000;

std::mt19937_64 Random{static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};

// What the last finished iteration found: the candidates, best first.
LevelCandidate Found[MaxMultiPv + 1];
int FoundCount = 0;

// The limits the level replaced for the time of its search.
int SavedMultiPv = 1;
long SavedNodes = 0;
StrengthRow Active;
// The search stopped in the middle of an iteration for a reason other than
// the level's budget: a front end's stop or move-now, the clock, Ctrl-C.
bool StoppedFromOutside = false;

int Clamp(int score) { return score > ScoreCap ? ScoreCap : score < -ScoreCap ? -ScoreCap : score; }

long Interpolate(long a, long b, double f) {
  return static_cast<long>(std::lround(std::exp(std::log(double(a)) + f * (std::log(double(b)) - std::log(double(a))))));
}

int Linear(int a, int b, double f) { return static_cast<int>(std::lround(a + f * (b - a))); }

// The candidates of the finished iteration that a level above the mate
// guard may play: none that leaves a mate in one. When every candidate
// does, the first move of the ranked root list that does not; when every
// move does, the candidates stay as they are.
void DropMateBlunders(const LevelCandidate* in, int count, LevelCandidate* out, int* kept) {
  *kept = 0;
  for (int i = 0; i < count; ++i)
    if (!AllowsMateInOne(in[i].move, 2)) out[(*kept)++] = in[i];
  if (*kept > 0) return;
  for (MoveEntry* e = PlyList[1]; e < PlyList[2]; ++e)
    if (!AllowsMateInOne(e->move, 2)) {
      out[0] = {e->move, e->score};
      *kept = 1;
      return;
    }
  for (int i = 0; i < count; ++i) out[(*kept)++] = in[i];
}

}  // namespace

bool SetStrength(int elo) {
  if (elo != 0 && (elo < StrengthFloor || elo > StrengthTop())) return false;
  StrengthElo = elo;
  return true;
}

StrengthRow StrengthSettings(int elo) {
  if (elo <= StrengthTable[0].elo) return StrengthTable[0];
  if (elo >= StrengthTop()) return StrengthTable[RowCount - 1];
  int k = 0;
  while (StrengthTable[k + 1].elo < elo) ++k;
  const StrengthRow& low = StrengthTable[k];
  const StrengthRow& high = StrengthTable[k + 1];
  if (elo == high.elo) return high;
  const double f = double(elo - low.elo) / double(high.elo - low.elo);
  StrengthRow row;
  row.elo = elo;
  row.nodes = high.nodes > 0 ? Interpolate(low.nodes, high.nodes, f)
                             : Interpolate(low.nodes, low.nodes * 2, (elo - low.elo) / EloPerDoubling);
  row.width = Linear(low.width, high.width, f);
  row.temperature = Linear(low.temperature, high.temperature, f);
  row.maxLoss = Linear(low.maxLoss, high.maxLoss, f);
  return row;
}

void SeedStrength(std::uint64_t seed) { Random.seed(seed); }

double StrengthUniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(Random); }

int ChooseCandidate(const LevelCandidate* candidates, int count, const StrengthRow& row, double uniform) {
  if (count <= 1 || row.temperature <= 0) return 0;
  const int best = Clamp(candidates[0].score);
  double weight[MaxMultiPv + 1];
  double total = 0;
  for (int i = 0; i < count; ++i) {
    const int loss = best - Clamp(candidates[i].score);
    weight[i] = i > 0 && loss > row.maxLoss ? 0.0 : std::exp(-double(loss > 0 ? loss : 0) / row.temperature);
    total += weight[i];
  }
  double drawn = uniform * total;
  for (int i = 0; i < count; ++i) {
    if (drawn < weight[i]) return i;
    drawn -= weight[i];
  }
  return 0;
}

double PlausibleSeconds(double uniform) {
  // A budget this large means no clock: the search ends by other limits.
  if (!ClockEndsSearch() || MoveBudget <= 0 || MoveBudget > 1.0e6f || IsSet(SolveMode)) return 0;
  double budget = MoveBudget;
  if (HardBudget > 0 && budget > HardBudget) budget = HardBudget;
  // People take longer over some moves than others, but rarely the whole
  // of their share and seldom less than half of it.
  return budget * (0.45 + 0.5 * uniform);
}

bool LevelSearchWanted() { return StrengthElo != 0 && !IsSet(AnalyzeMode | SolveMode) && !SearchLimits.analysis; }

void BeginLevelSearch() {
  Active = StrengthSettings(StrengthElo);
  SavedMultiPv = SearchLimits.multiPv;
  SavedNodes = SearchLimits.nodes;
  if (SearchLimits.multiPv < Active.width) SearchLimits.multiPv = Active.width;
  FoundCount = 0;
  StoppedFromOutside = false;
  NodeLimitStopped = false;
}

bool LevelIterationDone(const SearchThread& t, int score) {
  if (t.Stopped()) {
    if (!NodeLimitStopped) StoppedFromOutside = true;
    return false;
  }
  // Iterate searches several variations only where there is a choice.
  if (SearchLimits.multiPv > 1 && PlyList[2] - PlyList[1] > 1) {
    FoundCount = PvSlotCount < Active.width ? PvSlotCount : Active.width;
    for (int k = 1; k <= FoundCount; ++k) Found[k - 1] = {PvSlotMove[k], PvSlotScore[k]};
  } else {
    FoundCount = 1;
    Found[0] = {RootMove, score};
  }
  // The budget counts from the start, but only after the first iteration
  // is it allowed to stop one: a level always knows its moves one ply deep.
  if (Active.nodes > 0) {
    if (NodesOfAllThreads() >= Active.nodes) return false;
    SearchLimits.nodes = SavedNodes > 0 && SavedNodes < Active.nodes ? SavedNodes : Active.nodes;
  }
  return true;
}

void FinishLevelSearch(int legalMoves) {
  SearchLimits.multiPv = SavedMultiPv;
  SearchLimits.nodes = SavedNodes;
  // A ponder search looks for the opponent's best move, not for a human one.
  if (legalMoves <= 1 || BookMoveFound || SearchAbandoned || IsSet(PonderActive)) return;

  // Stopped before the first iteration ended, the level has only the
  // search's move so far; the guards still look at it.
  if (FoundCount == 0 && RootMove != 0) Found[FoundCount++] = {RootMove, RootScore};
  if (const Move mate = MateInOne(2)) {
    RootMove = mate;
    RootScore = WindowBound - 1;
  } else if (FoundCount > 0) {
    LevelCandidate safe[MaxMultiPv + 1];
    int count = FoundCount;
    const LevelCandidate* pool = Found;
    if (StrengthElo > MateGuardElo) {
      DropMateBlunders(Found, FoundCount, safe, &count);
      pool = safe;
    }
    const int pick = ChooseCandidate(pool, count, Active, StrengthUniform());
    RootMove = pool[pick].move;
    RootScore = pool[pick].score;
  }

  if (StoppedFromOutside || SearchLimits.untilStopped) return;
  const double seconds = PlausibleSeconds(StrengthUniform());
  ClearMode(TimeUp);
  while (!IsSet(TimeUp) && ClockSeconds() - SearchStart < seconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    CheckClock(MainSearch);
  }
  SetMode(TimeUp);
}

// The two styles keep different things in the table: a change of style
// starts from an empty one, both ways.
LevelStyleScope::LevelStyleScope(bool active) : saved_(ActiveStyle) {
  if (!active || ActiveStyle == StrengthStyle) return;
  ClearTransTables();
  ActiveStyle = StrengthStyle;
  swapped_ = true;
}

LevelStyleScope::~LevelStyleScope() {
  if (!swapped_) return;
  ClearTransTables();
  ActiveStyle = saved_;
}
