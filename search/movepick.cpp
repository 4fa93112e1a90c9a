#include "search/movepick.h"

#include <cstring>

#include "board/exchange.h"
#include "board/movegen.h"
#include "search/transposition.h"

namespace {

using movepick_detail::FirstBest;
using movepick_detail::ScoreIsBound;

// Brings the highest-scored entry of [from, end) to `from` (the first of
// equals stays first) and returns it.
inline MoveEntry* SelectBest(MoveEntry* from, MoveEntry* end) {
  MoveEntry* best = FirstBest(from, end);
  if (best != from) {
    MoveEntry t = *from;
    *from = *best;
    *best = t;
  }
  return from;
}

inline int VictimValue(Move m) { return PieceValue[PieceOn[MoveTo(m)]]; }

// The order of the captures: the exchange value, then the victim. The
// exchange never wins more than the first capture takes, so its bound is
// known without playing the exchange out.
inline int CaptureOrder(Move m) { return StaticExchange(m) * 12 + VictimValue(m); }
inline int CaptureOrderBound(Move m) {
  const int promoted = PromoPiece(m);
  const int first = promoted ? PieceValue[promoted] - 100 : (m & EnPassantFlag) ? 100 : VictimValue(m);
  return first * 12 + VictimValue(m);
}


// SelectBest over captures scored by their bounds, evaluating an exchange
// only when its capture would be picked on its bound. A capture picked on
// an exact score is the one SelectBest would pick with every score exact:
// each capture before it has a smaller bound, so a smaller score, and none
// after it scores more than its bound. A node cut off after its first
// captures leaves the others' exchanges unplayed.
inline MoveEntry* SelectBestCapture(MoveEntry* from, MoveEntry* end) {
  for (;;) {
    MoveEntry* best = FirstBest(from, end);
    if (!(best->move & ScoreIsBound)) {
      if (best != from) {
        MoveEntry t = *from;
        *from = *best;
        *best = t;
      }
      return from;
    }
    best->move &= ~ScoreIsBound;
    best->score = CaptureOrder(best->move);
  }
}
inline int MoverValue(Move m) { return PieceValue[PieceOn[MoveFrom(m)]]; }

// A quiet move for ordering: nothing is captured (en passant captures) and
// nothing promotes.
inline bool IsQuietHere(Move m) { return PieceOn[MoveTo(m)] == Empty && !(m & EnPassantFlag) && !PromoPiece(m); }

inline MoveEntry* Append(int ply, Move m) {
  MoveEntry* e = PlyList[ply + 1]++;
  e->move = m;
  e->score = 0;
  return e;
}

// A killer is tried before the quiet moves when it can be played here and
// is still a quiet move: a killer that now captures is among the captures
// already, and must not come twice.
inline bool KillerPlayable(const SearchThread& t, Move killer, int ply) {
  return killer != 0 && !SameMove(killer, t.hashMove[ply]) && IsQuietHere(killer) && IsPseudoLegal(killer);
}

}  // namespace

void ClearMoveOrdering(SearchThread& t) {
  std::memset(t.hashMove, 0, sizeof t.hashMove);
  std::memset(t.killerA, 0, sizeof t.killerA);
  std::memset(t.killerB, 0, sizeof t.killerB);
  std::memset(t.pickPhase, 0, sizeof t.pickPhase);
  std::memset(t.historyScore, 0, sizeof t.historyScore);
}

void RankRootMoves() {
  const int side = Board.sideToMove;
  for (MoveEntry* e = PlyList[1]; e < PlyList[2]; ++e) {
    const Move m = e->move;
    const int victim = VictimValue(m), mover = MoverValue(m);
    int score;
    if (victim == 0 && !PromoPiece(m)) score = StaticExchange(m) - 3000;
    else if (mover < victim) score = victim - 1000 - mover;
    else score = StaticExchange(m) - 1000;
    e->score = score + CentreGain(m) + PassedPushGain(m, side);
  }
}

void RankMoves(SearchThread& t, int ply) {
  const int side = Board.sideToMove;
  const Move hash = t.hashMove[ply];
  const Move* killersBelow = ply >= 3 ? &t.killerA[ply - 2] : nullptr;
  for (MoveEntry* e = PlyList[ply]; e < PlyList[ply + 1]; ++e) {
    const Move m = e->move;
    int score;
    if (hash != 0 && SameMove(m, hash)) {
      score = 0;
    } else if (PieceOn[MoveTo(m)] == Empty && !PromoPiece(m)) {
      bool killer = SameMove(m, t.killerA[ply]) || SameMove(m, t.killerB[ply]);
      if (killersBelow) killer = killer || SameMove(m, t.killerA[ply - 2]) || SameMove(m, t.killerB[ply - 2]);
      score = killer ? KillerMoveBase : QuietMoveBase;
    } else {
      score = VictimValue(m) + PieceValue[PromoPiece(m)] - MoverValue(m) + CaptureBase;
    }
    e->score = score + CentreGain(m) + HistoryOf(t, side, m) + PassedPushGain(m, side);
  }
}

namespace {


}  // namespace

void RankCapturesByBound(int ply) {
  for (MoveEntry* e = PlyList[ply]; e < PlyList[ply + 1]; ++e) {
    const Move m = e->move;
    const int victim = VictimValue(m), mover = MoverValue(m);
    if (mover < victim) {
      e->score = victim - mover;
    } else {
      e->score = FirstCaptureGain(m);
      e->move = m | ScoreIsBound;
    }
  }
}

void RankCaptures(int ply) {
  for (MoveEntry* e = PlyList[ply]; e < PlyList[ply + 1]; ++e) {
    const Move m = e->move;
    const int victim = VictimValue(m), mover = MoverValue(m);
    if (mover < victim) {
      e->score = victim - mover;
    } else {
      e->score = movepick_detail::ExchangeRank(m);
    }
  }
}

int PickNextSorted(SearchThread& t, MoveEntry** out, int ply) {
  if (t.pickPhase[ply] == PickStart) {
    t.pickPhase[ply] = PickNextQuiet;
    t.sortedCursor[ply] = PlyList[ply];
  } else if (t.pickPhase[ply] != PickNextQuiet) {
    return 0;
  }
  if (t.sortedCursor[ply] >= PlyList[ply + 1]) return 0;
  *out = SelectBest(t.sortedCursor[ply]++, PlyList[ply + 1]);
  return 1;
}

int NextMove(SearchThread& t, MoveEntry** out, int ply) {
  const Move hash = t.hashMove[ply];
  switch (t.pickPhase[ply]) {
    case PickStart:
      t.pickPhase[ply] = PickCaptures;
      PlyList[ply + 1] = PlyList[ply];
      if (hash != 0 && IsPseudoLegal(hash)) {
        *out = Append(ply, hash);
        return 1;
      }
      [[fallthrough]];
    case PickCaptures: {
      MoveEntry* first = PlyList[ply + 1];
      GenerateCaptures(ply);
      for (MoveEntry* e = first; e < PlyList[ply + 1]; ++e) {
        e->score = CaptureOrderBound(e->move);
        e->move |= ScoreIsBound;
      }
      t.phaseCursor[ply] = first;
      t.pickPhase[ply] = PickNextCapture;
    }
      [[fallthrough]];
    case PickNextCapture:
      while (t.phaseCursor[ply] < PlyList[ply + 1]) {
        MoveEntry* e = SelectBestCapture(t.phaseCursor[ply]++, PlyList[ply + 1]);
        if (hash != 0 && SameMove(e->move, hash)) continue;
        *out = e;
        return 1;
      }
      t.pickPhase[ply] = PickKillerA;
      [[fallthrough]];
    case PickKillerA:
      t.pickPhase[ply] = PickKillerB;
      if (KillerPlayable(t, t.killerA[ply], ply)) {
        *out = Append(ply, t.killerA[ply]);
        return 1;
      }
      [[fallthrough]];
    case PickKillerB:
      t.pickPhase[ply] = PickQuiet;
      if (KillerPlayable(t, t.killerB[ply], ply)) {
        *out = Append(ply, t.killerB[ply]);
        return 1;
      }
      [[fallthrough]];
    case PickQuiet: {
      const int side = Board.sideToMove;
      MoveEntry* first = PlyList[ply + 1];
      GenerateQuiet(ply);
      for (MoveEntry* e = first; e < PlyList[ply + 1]; ++e)
        e->score = CentreGain(e->move) + HistoryOf(t, side, e->move) + ((e->move & CastleFlag) ? 500 : 0);
      t.phaseCursor[ply] = first;
      t.picked[ply] = false;
      t.pickPhase[ply] = PickNextQuiet;
    }
      [[fallthrough]];
    case PickNextQuiet: {
      MoveEntry* const end = PlyList[ply + 1];
      while (t.phaseCursor[ply] < end) {
        MoveEntry* e = t.picked[ply] ? t.phaseCursor[ply] : SelectBest(t.phaseCursor[ply], end);
        t.picked[ply] = false;
        MoveEntry* const next = ++t.phaseCursor[ply];
        const Move m = e->move;
        if ((hash != 0 && SameMove(m, hash)) || SameMove(m, t.killerA[ply]) || SameMove(m, t.killerB[ply])) continue;
        // Two plies above the horizon the move after this one is picked
        // now, while the board is still here: its child's table pair then
        // comes from memory while this move's small subtree is searched (a
        // larger one would push it out of the cache again). The entries
        // beyond the cursor stay as they are until the next call, so the
        // pick is the one that call would make.
        if (t.pickAhead[ply] && next < end) {
          PrefetchPairAfter(SelectBest(next, end)->move);
          t.picked[ply] = true;
        }
        *out = e;
        return 1;
      }
      return 0;
    }
    default:
      return 0;
  }
}
