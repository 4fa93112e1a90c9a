// Several principal variations per iteration: the best root move is found
// as usual, then the best of the rest, and so on. Each search sees the moves
// already chosen set aside at the front of the root list, which the root
// search then does not look at. Only the main thread does this; helpers
// search the whole list as ever and fill the table for it.
#include <utility>

#include "board/engine_state.h"
#include "search/iterate.h"
#include "search/movepick.h"
#include "search/root.h"
#include "search/scores.h"
#include "search/search_limits.h"
#include "search/search_style.h"
#include "search/transposition.h"

namespace {

// Moves the entry of `move` in [from, end) to `from`.
void BringToFront(MoveEntry* from, MoveEntry* end, Move move) {
  for (MoveEntry* e = from; e < end; ++e)
    if (SameMove(e->move, move)) {
      const MoveEntry kept = *e;
      *e = *from;
      *from = kept;
      return;
    }
}

// Insertion sort of the finished slots by score, their root entries with
// them; equal scores keep their order.
void SortSlotsBestFirst(MoveEntry* base, int slots) {
  for (int k = 2; k <= slots; ++k)
    for (int j = k; j > 1 && PvSlotScore[j] > PvSlotScore[j - 1]; --j) {
      std::swap(PvSlotScore[j], PvSlotScore[j - 1]);
      std::swap(PvSlotMove[j], PvSlotMove[j - 1]);
      std::swap(base[j - 1], base[j - 2]);
    }
}

}  // namespace

int KeepSearchMoves(int count) {
  if (SearchLimits.searchMoveCount <= 0) return count;
  MoveEntry* const first = PlyList[1];
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    for (int k = 0; k < SearchLimits.searchMoveCount; ++k)
      if (SameMove(first[i].move, SearchLimits.searchMoves[k])) {
        first[kept++] = first[i];
        break;
      }
  }
  if (kept == 0) return count;  // nothing listed is legal here: every move is searched
  PlyList[2] = first + kept;
  return kept;
}

int SearchMultiPvIteration(SearchThread& t, int score) {
  MoveEntry* const base = PlyList[1];
  MoveEntry* const end = PlyList[2];
  const int count = static_cast<int>(end - base);
  int slots = SearchLimits.multiPv < count ? SearchLimits.multiPv : count;
  if (slots > MaxMultiPv) slots = MaxMultiPv;
  // The first iteration starts every variation from the static score.
  if (t.iterDepth == 0)
    for (int k = 1; k <= slots; ++k) PvSlotScore[k] = score;
  PvSlotCount = slots;
  ++t.iterDepth;
  for (int k = 1; k <= slots && !t.Stopped(); ++k) {
    PvSlot = k;
    PlyList[1] = base + (k - 1);
    const int result = SearchInAspirationWindow(t, k == 1 ? score : PvSlotScore[k], true);
    PlyList[1] = base;
    if (t.iterationBest == NoScore) break;  // stopped before any move had a score
    BringToFront(base + (k - 1), end, RootMove);
    base[k - 1].score = result;
    PvSlotMove[k] = RootMove;
    PvSlotScore[k] = result;
    PrintThinkingLine(RootMove, result, '.');
  }
  PvSlot = 1;
  PlyList[1] = base;
  // The modern search prunes by its window, so a later line, searched with
  // the better moves set aside, can come back above an earlier one: the
  // lines are put best first again (the classic trees never needed it and
  // are left as they were).
  if (ModernStyleActive()) SortSlotsBestFirst(base, PvSlotCount);
  RootMove = t.bestMove = PvSlotMove[1];
  t.iterationBest = PvSlotScore[1];
  return PvSlotScore[1];
}

bool MateLimitReached(int score) {
  return SearchLimits.mateMoves > 0 && score > MateThreshold && (32769 - score) / 2 <= SearchLimits.mateMoves;
}
