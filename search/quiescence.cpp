#include "search/quiescence.h"

#include "board/attacks.h"
#include "board/engine_state.h"
#include "board/exchange.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "eval/evaluate.h"
#include "search/alphabeta.h"
#include "search/movepick.h"
#include "search/scores.h"
#include "search/transposition.h"

namespace {

// Whether a ranked capture's exchange value falls short of the threshold.
// When the victim is worth more than the capturer the score is not the
// exchange value, but the exchange wins at least the difference (the victim
// taken, the capturer lost at worst), so it is played out only when that
// could fall short.
inline bool BelowThreshold(const MoveEntry& entry, int threshold) {
  const Move m = entry.move;
  const int mover = PieceValue[PieceOn[MoveFrom(m)]], victim = PieceValue[PieceOn[MoveTo(m)]];
  if (mover < victim) {
    if (!PromoPiece(m) && victim - mover >= threshold) return false;
    return StaticExchange(m) < threshold;
  }
  return entry.score < threshold;
}

}  // namespace

int QuiescenceSearch(SearchThread& t, int ply, int alpha, int beta) {
  const int side = Board.sideToMove;
  if (ply > t.stats.SelDepth) t.stats.SelDepth = ply;
  if (IsDrawnPosition()) return 0;
  // The per-ply tables end at MaxPly: a capture chain that long stops here.
  if (ply >= MaxPly) return EvaluatePosition(alpha, beta);
  return QuiescenceOfLiveNode(t, ply, alpha, beta, IsAttacked(Board.kingSquare[side], side ^ 1));
}

// Flattened, as the main search is: the move maker and the attack tests
// are compiled into it.
[[gnu::flatten]] int QuiescenceOfLiveNode(SearchThread& t, int ply, int alpha, int beta, bool inCheck) {
  const int side = Board.sideToMove, opp = side ^ 1;
  t.inCheck[ply] = inCheck;
  int best = EvaluatePosition(alpha, beta);  // standing pat

  int a = best > alpha ? best : alpha;
  // Far below alpha only captures that can close most of the gap are
  // worth a look; 150 allows for what the position may add.
  const int threshold = a - best - 150 > 0 ? a - best - 150 : 0;
  // How many captures not yet handed out could still reach the threshold:
  // none wins more than its first capture takes, so once none is left
  // every remaining one would only be skipped.
  int reachable = 0;

  PlyList[ply + 1] = PlyList[ply];
  if (!inCheck) {
    if (best >= beta) return best;
    GenerateCaptures(ply);
    if (PlyList[ply + 1] == PlyList[ply]) return best;
    if (threshold > 0) {
      for (const MoveEntry* e = PlyList[ply]; e < PlyList[ply + 1]; ++e)
        reachable += FirstCaptureGain(e->move) >= threshold;
      if (reachable == 0) return best;
    }
    RankCapturesByBound(ply);
  } else {
    // In check there is no standing pat on a mated position: the
    // evasions are generated before the stand-pat score may cut off.
    GenerateEvasions(ply);
    if (PlyList[ply + 1] == PlyList[ply]) return MatedScore(ply);
    if (best >= beta) return best;
    RankMoves(t, ply);
  }

  Move bestMove = 0;
  for (int i = 0; PlyList[ply] + i < PlyList[ply + 1]; ++i) {
    if (inCheck) {
      PickBest(i, ply);
    } else {
      if (threshold > 0 && reachable == 0) break;
      PickBestCapture(i, ply);
    }
    MoveEntry* entry = PlyList[ply] + i;
    if (!inCheck) {
      if (threshold > 0) reachable -= FirstCaptureGain(entry->move) >= threshold;
      // The captures come best first and every losing one has the lowest
      // score: from the first of them on, none is searched.
      if (entry->score == LosingCapture) break;
      if (BelowThreshold(*entry, threshold)) continue;
    }
    PlayMove(side, &entry->move);
    PrefetchPair(opp);
    ++t.stats.QuiesceNodes;
    if (LeftKingAttacked(side, entry->move, inCheck)) {
      RetractMove(opp, &entry->move);
      continue;
    }
    const int v = -QuiescenceSearch(t, ply + 1, -beta, -a);
    RetractMove(opp, &entry->move);
    if (v > best) {
      bestMove = entry->move;
      best = v;
      if (v >= beta) break;
      if (v > a) a = v;
    }
  }

  // Depth 0 marks the entry as a quiescence result: the alpha-beta search
  // ignores it, the principal-variation walk can follow its move.
  if (IsSet(HashOn) && bestMove) TtStore(t.hash, side, 0, ply, alpha, beta, best, bestMove);
  return best;
}
