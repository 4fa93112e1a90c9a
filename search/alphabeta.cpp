#include "search/alphabeta.h"

#include <cstring>

#include "board/attacks.h"
#include "board/engine_state.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "eval/evaluate.h"
#include "search/clock_check.h"
#include "search/iterate.h"
#include "search/movepick.h"
#include "search/quiescence.h"
#include "search/root.h"
#include "search/scores.h"
#include "search/transposition.h"

namespace {

inline int Max(int a, int b) { return a > b ? a : b; }
inline int Min(int a, int b) { return a < b ? a : b; }

inline int MaterialBalance(int side) { return Board.materialTotal[side] - Board.materialTotal[side ^ 1]; }

inline bool KingAttacked(int colour) { return IsAttacked(Board.kingSquare[colour], colour ^ 1); }

// Where the moves of a node come from: the phased picker out of check, the
// ranked evasion list in check.
inline int NextMoveOf(SearchThread& t, bool inCheck, MoveEntry** out, int ply) {
  return inCheck ? PickNextSorted(t, out, ply) : NextMove(t, out, ply);
}

// A pawn of `mover` on its sixth or seventh rank: close enough to promote
// that the search should look one ply further.
inline bool PawnNearPromotion(int square, int mover) {
  const int rank = RankOf(square);
  return mover == White ? (rank == 5 || rank == 6) : (rank == 2 || rank == 1);
}

// A move near the horizon that neither wins enough material to reach alpha,
// nor checks, nor threatens a queen contact mate, cannot change the result.
inline bool FutileAfterMove(int side, int alpha, int margin) {
  const int opp = side ^ 1;
  return alpha >= MaterialBalance(side) + margin && !KingAttacked(opp) && !QueenContactThreat(opp);
}

// The child kind: a principal-variation node's first child is one too; the
// other kinds alternate.
inline int ChildKind(int kind) { return kind == PvNode ? PvNode : (kind == AllNode ? CutNode : AllNode); }

}  // namespace

void ClearSearchPlies(SearchThread& t) {
  std::memset(t.inCheck, 0, sizeof t.inCheck);
  std::memset(t.contactThreat, 0, sizeof t.contactThreat);
}

namespace {

// The deepest ply at which a node is still extended in an iteration of
// `iterDepth` plies. Ordinary lines never get there; where every move
// promotes or recaptures they would, and without the cap each extension
// would hold the depth up until the line reached the end of the tables:
// a one-ply search could take a hundred million nodes.
int ExtensionPlyCap(int iterDepth) { return 3 * iterDepth + 2; }

}  // namespace

// Flattened: the move maker, the table and the attack tests it calls for
// every move are compiled into it, without a call and the saving of
// registers around each.
[[gnu::flatten]] int AlphaBetaSearch(SearchThread& t, int ply, int depth, int alpha, int beta, int nodeKind) {
  const int side = Board.sideToMove, opp = side ^ 1;
  bool extended = false, nullOK = true;
  if (ply > t.stats.SelDepth) t.stats.SelDepth = ply;

  // Draws end the line before anything is generated. A single repetition
  // inside the search counts: the side that could repeat can keep doing so.
  if (IsDrawnPosition()) return 0;
  if (HistoryTop - LastIrreversible >= 3 && RepetitionCount() != 0) {
    ++t.stats.RptCnt;
    return 0;
  }
  // The per-ply tables end at MaxPly; a line of extensions that gets there
  // is cut with the static score.
  if (ply >= MaxPly) return EvaluatePosition(alpha, beta);

  const bool inCheck = KingAttacked(side);
  t.inCheck[ply] = inCheck;
  const bool mayExtend = ply <= ExtensionPlyCap(t.iterDepth);
  if (inCheck) {
    PlyList[ply + 1] = PlyList[ply];
    GenerateEvasions(ply);
    const long replies = PlyList[ply + 1] - PlyList[ply];
    if (replies == 0) return MatedScore(ply);
    if (replies == 1 && mayExtend) {
      ++depth;
      ++t.stats.Ext.OneRep;
      extended = true;
    }
  }

  const int balance = MaterialBalance(side);
  // The root already has a mate that no line through here can shorten.
  if (ply + t.iterationBest > WindowBound - 1) return balance;

  const Move last = HistoryTop >= 0 ? GameHistory[HistoryTop].move : 0;
  const int lastTo = MoveTo(last);
  const int prevTo = HistoryTop >= 1 ? MoveTo(GameHistory[HistoryTop - 1].move) : 0;

  // Extensions of forcing lines, at most one of these five, none beyond the
  // cap.
  const bool lastCaptured = CapturedPiece(last) != Empty || (last & EnPassantFlag);
  if (!mayExtend) {
    // beyond the cap the line runs down to its horizon
  } else if (inCheck && ply <= 2 * t.iterDepth) {
    ++depth, ++t.stats.Ext.Chk, extended = true;
  } else if (!t.contactThreat[side][ply - 1] && ply <= 2 * t.iterDepth &&
             (t.contactThreat[side][ply] = QueenContactThreat(side))) {
    ++depth, ++t.stats.Ext.KThrt, extended = true;
    nullOK = false;
  } else if (PromoPiece(last)) {
    ++depth, ++t.stats.Ext.Pawn, extended = true;
  } else if (lastCaptured && MaterialBalance(ComputerColour) == RootMaterialBalance) {
    ++depth, ++t.stats.Ext.Recap, extended = true;
  } else if (depth <= 1 && last != NullMoveMark && PieceOn[lastTo] == Pawn && PawnNearPromotion(lastTo, opp)) {
    ++depth, ++t.stats.Ext.Pawn, extended = true;
  }
  // A check answered by putting an undefended piece in the way: the
  // checker may only take it beyond the horizon.
  if (ply > 2 && mayExtend && t.inCheck[ply - 1] && PieceOn[lastTo] != King && lastTo != prevTo &&
      !IsAttacked(lastTo, opp)) {
    ++depth, ++t.stats.Ext.Horz, extended = true;
  }

  if (depth <= 0) return QuiescenceOfLiveNode(t, ply, alpha, beta, inCheck);

  // A child in the main search reads the threat against the side it moves
  // for (a quiescence child reads none); the threat against this node's
  // side is read only above, so it is looked at only when the extension
  // there would ask.
  t.contactThreat[opp][ply] = QueenContactThreat(opp);

  t.hashMove[ply] = 0;
  if (IsSet(HashOn)) {
    int score;
    Move move;
    if (int result = TtProbe(t.hash, side, depth, ply, &score, &move)) {
      t.hashMove[ply] = move & MoveIdentityMask;
      switch (result) {
        case ExactScore:
          return score;
        case LowerBound:
          alpha = score;
          break;
        case UpperBound:
          beta = Min(beta, score);
          nullOK = false;
          break;
        case QuiescenceEntry:
          t.hashMove[ply] = 0;
          break;
        default:
          break;
      }
      if (alpha >= beta) return score;
    }
  }

  // Checks two and four plies back: a side checked again and again is
  // not given a free pass.
  if (ply > 4 && t.inCheck[ply - 2] && t.inCheck[ply - 4]) nullOK = false;

  // Null move: if passing still holds beta, a real move will too. Not with
  // pawns and a minor piece at most, where passing may be the best move.
  if (IsSet(NullMoveOn) && last != NullMoveMark && depth >= 2 && nodeKind != PvNode && !inCheck &&
      balance + 99 >= beta && beta >= ply - (WindowBound - 1) && nullOK && Board.materialPieces[side] > 350) {
    PlyList[ply + 1] = PlyList[ply];
    PlayNullMove(side);
    PrefetchPair(opp);
    const int v = -AlphaBetaSearch(t, ply + 1, depth - 3, -beta, 1 - beta, nodeKind);
    RetractNullMove(opp);
    if (v >= beta) {
      ++t.stats.NullCut;
      return v;
    }
    if (depth > 3 && balance > beta && v < -32510) {  // passing loses to a mate: a threat
      ++depth, ++t.stats.Ext.Mate, extended = true;
    }
  }

  // Near the horizon, far below alpha, only moves that can still get there
  // are searched (futility); at depth 3 far below, the node is searched as
  // at depth 2 (razoring).
  bool futility = false;
  int margin = 0;
  if (nodeKind != PvNode && !extended) {
    const int M = MaxPosnScore[side];
    if (depth == 3 && alpha >= balance + Max(1100, M)) depth = 2;
    if (depth == 2) margin = Max(550, M);
    else if (depth == 1) margin = Max(300, M);
    futility = (depth == 1 || depth == 2) && alpha >= balance + margin;
  }

  t.pickPhase[ply] = PickStart;
  t.pickAhead[ply] = depth == 2;
  if (inCheck && PlyList[ply + 1] - PlyList[ply] > 1) RankMoves(t, ply);

  // The first legal move that is worth searching.
  MoveEntry* entry;
  bool anyMove = false, anyLegal = false;
  for (;;) {
    if (!NextMoveOf(t, inCheck, &entry, ply)) {
      if (!anyMove) return 0;
      if (!anyLegal) return 0;  // stalemate
      return EvaluatePosition(alpha, beta);  // every legal move was futile
    }
    anyMove = true;
    PlayMove(side, &entry->move);
    PrefetchPair(opp);
    ++t.stats.SearchNodes;
    if (LeftKingAttacked(side, entry->move, inCheck)) {
      RetractMove(opp, &entry->move);
      continue;
    }
    anyLegal = true;
    if (futility && FutileAfterMove(side, alpha, margin)) {
      RetractMove(opp, &entry->move);
      continue;
    }
    break;
  }

  const int childKind = ChildKind(nodeKind);
  const int alpha0 = alpha;
  int best = -WindowBound;
  Move bestMove = entry->move;
  int v = -AlphaBetaSearch(t, ply + 1, depth - 1, -beta, -alpha, childKind);
  RetractMove(opp, &entry->move);
  if (v > best) best = v;

  if (best < beta) {
    const int laterKind = nodeKind == PvNode ? AllNode : childKind;
    for (;;) {
      if (t.Stopped()) return (ply & 1) ? t.iterationBest : -t.iterationBest;
      CheckClockNow(t);
      if (best + ply == WindowBound + 1) break;  // a mate in one is found: nothing is quicker

      if (!NextMoveOf(t, inCheck, &entry, ply)) break;
      PlayMove(side, &entry->move);
      PrefetchPair(opp);
      ++t.stats.SearchNodes;
      if (LeftKingAttacked(side, entry->move, inCheck)) {
        RetractMove(opp, &entry->move);
        continue;
      }
      if (futility && FutileAfterMove(side, alpha, margin)) {
        RetractMove(opp, &entry->move);
        ++t.stats.FutlCut;
        --t.stats.SearchNodes;
        continue;
      }
      ++t.stats.SearchNodes;

      const int a = Max(alpha, best);
      alpha = a;
      v = -AlphaBetaSearch(t, ply + 1, depth - 1, -a - 1, -a, laterKind);
      if (v > best) {
        if (a < v && v < beta) v = -AlphaBetaSearch(t, ply + 1, depth - 1, -beta, -v, nodeKind == PvNode ? PvNode : laterKind);
        // A principal-variation child that failed low on a null-move
        // cut-off may be hiding a better move: look again with the window
        // open above.
        if (nodeKind == PvNode && v <= a && GameHistory[HistoryTop + 1].move == NullMoveMark)
          v = -AlphaBetaSearch(t, ply + 1, depth - 1, -a, WindowBound, PvNode);
      }
      RetractMove(opp, &entry->move);
      if (v > best) {
        best = v;
        bestMove = entry->move;
        if (v >= beta) break;
      }
    }
  }

  if (IsSet(HashOn) && !t.Stopped()) TtStore(t.hash, side, depth, ply, alpha0, beta, best, bestMove);

  if (best > alpha0) {
    t.historyScore[side][bestMove & (FromMask | ToMask)] += depth * depth;
    const bool quiet = CapturedPiece(bestMove) == Empty && !(bestMove & EnPassantFlag) && !PromoPiece(bestMove);
    if (quiet) {
      if (t.killerA[ply] == 0) t.killerA[ply] = bestMove & MoveIdentityMask;
      else if (!SameMove(t.killerA[ply], bestMove)) t.killerB[ply] = bestMove & MoveIdentityMask;
    }
  }
  return best;
}
