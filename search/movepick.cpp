#include "search/movepick.h"

#include <cstring>

#include "board/movegen.h"
#include "search/exchange.h"

namespace {

// The next entry each picker hands out, per ply. NextMove and
// PickNextSorted keep their own.
MoveEntry* PhaseCursor[MaxPly + 1];
MoveEntry* SortedCursor[MaxPly + 1];

// Brings the highest-scored entry of [from, end) to `from` (the first of
// equals stays first) and returns it.
inline MoveEntry* SelectBest(MoveEntry* from, MoveEntry* end) {
  MoveEntry* best = from;
  for (MoveEntry* e = from + 1; e < end; ++e)
    if (e->score > best->score) best = e;
  if (best != from) {
    MoveEntry t = *from;
    *from = *best;
    *best = t;
  }
  return from;
}

inline int VictimValue(Move m) { return PieceValue[PieceOn[MoveTo(m)]]; }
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
inline bool KillerPlayable(Move killer, int ply) {
  return killer != 0 && !SameMove(killer, HashMove[ply]) && IsQuietHere(killer) && IsPseudoLegal(killer);
}

}  // namespace

void ClearMoveOrdering() {
  std::memset(HashMove, 0, sizeof HashMove);
  std::memset(KillerA, 0, sizeof KillerA);
  std::memset(KillerB, 0, sizeof KillerB);
  std::memset(PickPhase, 0, sizeof PickPhase);
  std::memset(HistoryScore, 0, sizeof HistoryScore);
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

void RankMoves(int ply) {
  const int side = Board.sideToMove;
  const Move hash = HashMove[ply];
  const Move* killersBelow = ply >= 3 ? &KillerA[ply - 2] : nullptr;
  for (MoveEntry* e = PlyList[ply]; e < PlyList[ply + 1]; ++e) {
    const Move m = e->move;
    int score;
    if (hash != 0 && SameMove(m, hash)) {
      score = 0;
    } else if (PieceOn[MoveTo(m)] == Empty && !PromoPiece(m)) {
      bool killer = SameMove(m, KillerA[ply]) || SameMove(m, KillerB[ply]);
      if (killersBelow) killer = killer || SameMove(m, KillerA[ply - 2]) || SameMove(m, KillerB[ply - 2]);
      score = killer ? KillerMoveBase : QuietMoveBase;
    } else {
      score = VictimValue(m) + PieceValue[PromoPiece(m)] - MoverValue(m) + CaptureBase;
    }
    e->score = score + CentreGain(m) + HistoryOf(side, m) + PassedPushGain(m, side);
  }
}

void RankCaptures(int ply) {
  for (MoveEntry* e = PlyList[ply]; e < PlyList[ply + 1]; ++e) {
    const Move m = e->move;
    const int victim = VictimValue(m), mover = MoverValue(m);
    if (mover < victim) {
      e->score = victim - mover;
    } else {
      const int gain = StaticExchange(m);
      e->score = gain < 0 ? LosingCapture : gain;
    }
  }
}

int PickNextSorted(MoveEntry** out, int ply) {
  if (PickPhase[ply] == PickStart) {
    PickPhase[ply] = PickNextQuiet;
    SortedCursor[ply] = PlyList[ply];
  } else if (PickPhase[ply] != PickNextQuiet) {
    return 0;
  }
  if (SortedCursor[ply] >= PlyList[ply + 1]) return 0;
  *out = SelectBest(SortedCursor[ply]++, PlyList[ply + 1]);
  return 1;
}

int NextMove(MoveEntry** out, int ply) {
  const Move hash = HashMove[ply];
  switch (PickPhase[ply]) {
    case PickStart:
      PickPhase[ply] = PickCaptures;
      PlyList[ply + 1] = PlyList[ply];
      if (hash != 0 && IsPseudoLegal(hash)) {
        *out = Append(ply, hash);
        return 1;
      }
      [[fallthrough]];
    case PickCaptures: {
      MoveEntry* first = PlyList[ply + 1];
      GenerateCaptures(ply);
      for (MoveEntry* e = first; e < PlyList[ply + 1]; ++e)
        e->score = StaticExchange(e->move) * 12 + VictimValue(e->move);
      PhaseCursor[ply] = first;
      PickPhase[ply] = PickNextCapture;
    }
      [[fallthrough]];
    case PickNextCapture:
      while (PhaseCursor[ply] < PlyList[ply + 1]) {
        MoveEntry* e = SelectBest(PhaseCursor[ply]++, PlyList[ply + 1]);
        if (hash != 0 && SameMove(e->move, hash)) continue;
        *out = e;
        return 1;
      }
      PickPhase[ply] = PickKillerA;
      [[fallthrough]];
    case PickKillerA:
      PickPhase[ply] = PickKillerB;
      if (KillerPlayable(KillerA[ply], ply)) {
        *out = Append(ply, KillerA[ply]);
        return 1;
      }
      [[fallthrough]];
    case PickKillerB:
      PickPhase[ply] = PickQuiet;
      if (KillerPlayable(KillerB[ply], ply)) {
        *out = Append(ply, KillerB[ply]);
        return 1;
      }
      [[fallthrough]];
    case PickQuiet: {
      const int side = Board.sideToMove;
      MoveEntry* first = PlyList[ply + 1];
      GenerateQuiet(ply);
      for (MoveEntry* e = first; e < PlyList[ply + 1]; ++e)
        e->score = CentreGain(e->move) + HistoryOf(side, e->move) + ((e->move & CastleFlag) ? 500 : 0);
      PhaseCursor[ply] = first;
      PickPhase[ply] = PickNextQuiet;
    }
      [[fallthrough]];
    case PickNextQuiet:
      while (PhaseCursor[ply] < PlyList[ply + 1]) {
        MoveEntry* e = SelectBest(PhaseCursor[ply]++, PlyList[ply + 1]);
        const Move m = e->move;
        if ((hash != 0 && SameMove(m, hash)) || SameMove(m, KillerA[ply]) || SameMove(m, KillerB[ply])) continue;
        *out = e;
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}
