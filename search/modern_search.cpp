// The modern search: principal-variation search whose trees are shaped by
// reductions and pruning instead of extensions.
//
// Where the classic search extends every forcing line and searches every
// move to the full depth, this one spends its nodes on the moves that
// matter: the first move of a node gets the full window, the rest a null
// window and, when quiet and late in the order, less depth (late-move
// reductions); moves near the horizon that cannot bring the score back are
// not searched at all (futility, late-move and exchange pruning); a
// position far above beta is cut before any move (static null move, null
// move). Only checks that do not lose material are extended. The effective
// branching factor drops from about 3.5 to about 2, which is what makes the
// depth.
#include "search/modern_search.h"

#include <cmath>
#include <cstring>

#include "board/attacks.h"
#include "board/engine_state.h"
#include "board/exchange.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "search/alphabeta.h"
#include "search/clock_check.h"
#include "search/iterate.h"
#include "search/modern_eval.h"
#include "search/modern_picker.h"
#include "search/modern_table.h"
#include "search/root.h"
#include "search/scores.h"
#include "search/search_limits.h"

namespace {

inline int Max(int a, int b) { return a > b ? a : b; }
inline int Min(int a, int b) { return a < b ? a : b; }

inline bool IsMateScore(int score) { return score > MateThreshold || score < -MateThreshold; }

inline bool KingAttacked(int colour) { return IsAttacked(Board.kingSquare[colour], colour ^ 1); }

inline bool IsQuiet(Move m) { return PieceOn[MoveTo(m)] == Empty && !(m & EnPassantFlag) && !PromoPiece(m); }

inline int FromTo(Move m) { return m & (FromMask | ToMask); }

// Reductions by depth and move number: the later a quiet move comes in a
// well-ordered list, the less likely it is to matter, and the deeper the
// node, the more a reduction saves.
struct ReductionTable {
  std::int8_t r[64][64];
  ReductionTable() {
    for (int d = 0; d < 64; ++d)
      for (int m = 0; m < 64; ++m)
        r[d][m] = d == 0 || m == 0 ? 0 : static_cast<std::int8_t>(0.75 + std::log(d) * std::log(m) / 2.25);
  }
};
const ReductionTable Reductions;

inline int Reduction(int depth, int moveNumber) { return Reductions.r[Min(depth, 63)][Min(moveNumber, 63)]; }

// Quiet moves worth trying near the horizon, by depth: past this many, the
// rest are not searched.
inline int LateMoveCount(int depth, bool improving) { return improving ? 3 + depth * depth : (3 + depth * depth) / 2; }

// A history bonus for a cut-off at `depth`: deep cut-offs say more.
inline int HistoryBonus(int depth) { return Min(250 * depth - 200, 1600); }

inline void UpdateHistory(std::int16_t& h, int bonus) {
  h = static_cast<std::int16_t>(h + bonus - h * (bonus < 0 ? -bonus : bonus) / HistoryLimit);
}

// What a result searched in (alpha0, beta) tells of the position: a lower
// bound when it failed high, the exact score only on the principal
// variation (a null window proves no exact score), else an upper bound.
inline int BoundOf(bool pv, int best, int alpha0, int beta) {
  return best >= beta ? LowerBound : (pv && best > alpha0 ? ExactScore : UpperBound);
}

template <bool Pv>
int Quiescence(SearchThread& t, int ply, int alpha, int beta);

template <bool Pv>
int Search(SearchThread& t, int ply, int depth, int alpha, int beta, bool cutNode);

// Whether the node ends the line at once: a draw by rule, a repetition
// inside the search, or the end of the per-ply tables.
inline bool DrawnHere() {
  if (IsDrawnPosition()) return true;
  return HistoryTop - LastIrreversible >= 3 && RepetitionCount() != 0;
}

template <bool Pv>
int Quiescence(SearchThread& t, int ply, int alpha, int beta) {
  const int side = Board.sideToMove, opp = side ^ 1;
  if (ply > t.stats.SelDepth) t.stats.SelDepth = ply;
  if (IsDrawnPosition()) return 0;
  if (ply >= MaxPly - 1) return ModernStaticEval();

  const bool inCheck = KingAttacked(side);
  const bool useTable = IsSet(HashOn);
  ModernProbe tt;
  if (useTable) {
    tt = ModernTtProbe(t.hash, side, ply);
    if (!Pv && tt.hit &&
        (tt.flag == ExactScore || (tt.flag == LowerBound && tt.score >= beta) || (tt.flag == UpperBound && tt.score <= alpha)))
      return tt.score;
  }

  int best, staticEval = NoEval;
  if (inCheck) {
    best = -WindowBound;
  } else {
    staticEval = tt.hit && tt.staticEval != NoEval ? tt.staticEval : ModernStaticEval();
    best = staticEval;
    // The table's bound may tell more than the static score.
    if (tt.hit && !IsMateScore(tt.score) &&
        ((tt.flag == LowerBound && tt.score > best) || (tt.flag == UpperBound && tt.score < best)))
      best = tt.score;
    if (best >= beta) {
      if (useTable && !tt.hit) ModernTtStore(t.hash, side, ply, 0, LowerBound, best, staticEval, 0);
      return best;
    }
    if (best > alpha) alpha = best;
  }

  const int alpha0 = alpha;
  ModernPicker picker(t.modern, ply, tt.move & MoveIdentityMask, 0, 0, 0, inCheck, true);
  Move bestMove = 0;
  int legal = 0;
  while (Move m = picker.Next()) {
    // Captures that cannot lift the score near alpha even if the victim
    // comes for free are not tried (delta pruning).
    if (!inCheck && !PromoPiece(m)) {
      const int victim = (m & EnPassantFlag) ? Pawn : PieceOn[MoveTo(m)];
      if (staticEval + PieceValue[victim] + 200 <= alpha) continue;
    }
    Move played = m;
    PlayMove(side, &played);
    PrefetchPair(opp);
    if (LeftKingAttacked(side, played, inCheck)) {
      RetractMove(opp, &played);
      continue;
    }
    ++legal;
    ++t.stats.QuiesceNodes;
    const int v = -Quiescence<Pv>(t, ply + 1, -beta, -alpha);
    RetractMove(opp, &played);
    if (t.Stopped()) return 0;
    if (v > best) {
      best = v;
      if (v > alpha) {
        bestMove = played;
        if (v >= beta) break;
        alpha = v;
      }
    }
  }
  if (inCheck && legal == 0) return MatedScore(ply);

  if (useTable) {
    const int flag = BoundOf(Pv, best, alpha0, beta);
    ModernTtStore(t.hash, side, ply, 0, flag, best, staticEval, bestMove);
  }
  return best;
}

template <bool Pv>
int Search(SearchThread& t, int ply, int depth, int alpha, int beta, bool cutNode) {
  if (depth <= 0) return Quiescence<Pv>(t, ply, alpha, beta);

  const int side = Board.sideToMove, opp = side ^ 1;
  ModernSearchState& s = t.modern;
  if (ply > t.stats.SelDepth) t.stats.SelDepth = ply;
  if (DrawnHere()) {
    ++t.stats.RptCnt;
    return 0;
  }
  if (ply >= MaxPly - 2) return ModernStaticEval();

  // Mate-distance pruning: no line from here can mate sooner than a mate
  // already found nearer the root, nor be mated later than this ply.
  alpha = Max(alpha, MatedScore(ply));
  beta = Min(beta, -MatedScore(ply + 1));
  if (alpha >= beta) return alpha;

  const bool inCheck = KingAttacked(side);
  t.inCheck[ply] = inCheck;
  const bool useTable = IsSet(HashOn);
  ModernProbe tt;
  if (useTable) tt = ModernTtProbe(t.hash, side, ply);
  const Move tableMove = tt.hit ? (tt.move & MoveIdentityMask) : 0;
  // Away from the principal variation a bound deep enough decides.
  if (!Pv && tt.hit && tt.depth >= depth &&
      (tt.flag == ExactScore || (tt.flag == LowerBound && tt.score >= beta) || (tt.flag == UpperBound && tt.score <= alpha))) {
    if (tt.score >= beta && tableMove && IsQuiet(tableMove)) UpdateHistory(s.history[side][FromTo(tableMove)], HistoryBonus(depth));
    return tt.score;
  }

  // The static score, and a better guess from the table's bound.
  int staticEval = NoEval, eval = NoEval;
  if (!inCheck) {
    staticEval = tt.hit && tt.staticEval != NoEval ? tt.staticEval : ModernStaticEval();
    eval = staticEval;
    if (tt.hit && !IsMateScore(tt.score) &&
        ((tt.flag == LowerBound && tt.score > eval) || (tt.flag == UpperBound && tt.score < eval)))
      eval = tt.score;
  }
  s.staticEval[ply] = staticEval;
  // Improving: better than the same side's score two plies ago; then the
  // pruning below is less eager.
  const bool improving = !inCheck && ply >= 3 &&
                         (s.staticEval[ply - 2] != NoEval ? staticEval > s.staticEval[ply - 2]
                                                          : ply >= 5 && s.staticEval[ply - 4] != NoEval && staticEval > s.staticEval[ply - 4]);
  t.killerA[ply + 1] = t.killerB[ply + 1] = 0;

  const Move last = s.moveAt[ply];
  const bool hasPieces = Board.materialPieces[side] > 0;

  if (!Pv && !inCheck) {
    // Static null move: so far above beta near the horizon that one ply
    // could not bring the opponent back.
    if (depth <= 7 && eval - 85 * (depth - improving) >= beta && eval < MateThreshold) return eval;

    // Null move: if passing still holds beta, a real move will. The
    // reduction grows with depth and with the margin above beta; without
    // pieces (zugzwang is common there) there is no pass.
    if (depth >= 3 && last != NullMoveMark && eval >= beta && staticEval >= beta - 20 * depth + 160 && hasPieces &&
        beta > -MateThreshold) {
      const int r = 3 + depth / 3 + Min(3, (eval - beta) / 200);
      PlyList[ply + 1] = PlyList[ply];
      PlayNullMove(side);
      PrefetchPair(opp);
      s.moveAt[ply + 1] = NullMoveMark;
      s.pieceToAt[ply + 1] = -1;
      int v = -Search<false>(t, ply + 1, depth - r, -beta, -beta + 1, !cutNode);
      RetractNullMove(opp);
      if (t.Stopped()) return 0;
      if (v >= beta) {
        ++t.stats.NullCut;
        if (v >= MateThreshold) v = beta;
        // Deep down a pass is verified by a reduced search without one:
        // a zugzwang there would otherwise cut a whole subtree.
        if (depth < 12) return v;
        s.moveAt[ply] = NullMoveMark;  // no second pass in the verification
        const int w = Search<false>(t, ply, depth - r, beta - 1, beta, false);
        s.moveAt[ply] = last;
        if (w >= beta) return v;
      }
    }
  }

  // Internal iterative reduction: with no move from the table, this node
  // was never searched or not deep enough; a shallower search is cheaper
  // and its order will be better next time.
  if ((Pv || cutNode) && depth >= 4 && tableMove == 0) --depth;

  const Move counter = last != 0 && last != NullMoveMark ? s.counterMove[side][FromTo(last)] : 0;
  std::int16_t* follow1 = s.pieceToAt[ply] >= 0 ? s.continuation[s.pieceToAt[ply]] : nullptr;
  std::int16_t* follow2 = ply >= 2 && s.pieceToAt[ply - 1] >= 0 ? s.continuation[s.pieceToAt[ply - 1]] : nullptr;
  ModernPicker picker(s, ply, tableMove, t.killerA[ply], t.killerB[ply], counter, inCheck, false, follow1, follow2);

  const int alpha0 = alpha;
  int best = -WindowBound;
  Move bestMove = 0;
  int moveCount = 0;
  Move quietsTried[64];
  int quietPieceTo[64];
  int quietCount = 0;
  int bestPieceTo = -1;

  while (Move m = picker.Next()) {
    // The child's table pair is asked for now, while the pruning decisions
    // and the move itself take their time. The only request for it: a second
    // one once the move is made (the exact key, where castling or a
    // promotion fools the guess) bought nothing measurable.
    PrefetchPairAfter(m);
    const bool quiet = IsQuiet(m);
    const bool refutation = picker.LastWasRefutation();
    const int pieceTo = PieceToIndex(side, PieceOn[MoveFrom(m)], MoveTo(m));
    const int history = quiet ? s.history[side][FromTo(m)] + (follow1 ? follow1[pieceTo] : 0) +
                                    (follow2 ? follow2[pieceTo] : 0)
                              : 0;

    // Pruning of late and hopeless moves, once a move has a real score.
    // Late quiet moves go first, before they are even made; the moves that
    // are futile or lose material by exchange go once the move shows it
    // gives no check (a check may be a mate, however much it gives away).
    const bool mayPrune = best > -MateThreshold && hasPieces;
    int exchange = 1;  // the static exchange of the move, where it was needed; 1 = not computed
    bool pruneUnlessCheck = false;
    if (mayPrune) {
      if (quiet) {
        if (depth <= 8 && moveCount >= LateMoveCount(depth, improving)) {
          picker.SkipQuiets();
          continue;
        }
        const int lmrDepth = Max(0, depth - 1 - Reduction(depth, moveCount + 1));
        if (!inCheck && lmrDepth <= 8 && staticEval + 100 + 100 * lmrDepth <= alpha && history < 12000) {
          pruneUnlessCheck = true;
        } else if (lmrDepth <= 8) {
          exchange = StaticExchange(m);
          pruneUnlessCheck = exchange < -30 * lmrDepth * lmrDepth;
        }
      } else if (depth <= 8) {
        exchange = StaticExchange(m);
        pruneUnlessCheck = exchange < -110 * depth;
      }
    }

    Move played = m;
    PlayMove(side, &played);
    if (LeftKingAttacked(side, played, inCheck)) {
      RetractMove(opp, &played);
      continue;
    }
    const bool givesCheck = KingAttacked(opp);
    if (pruneUnlessCheck && !givesCheck) {
      RetractMove(opp, &played);
      ++t.stats.FutlCut;
      continue;
    }
    ++moveCount;
    ++t.stats.SearchNodes;
    CheckClockNow(t);
    // A check is extended when the checking piece is not simply lost.
    int extension = 0;
    if (givesCheck && ply < 2 * t.iterDepth) {
      if (exchange == 1) {
        RetractMove(opp, &played);
        exchange = StaticExchange(m);
        PlayMove(side, &played);
      }
      if (exchange >= 0) {
        extension = 1;
        ++t.stats.Ext.Chk;
      }
    }
    s.moveAt[ply + 1] = played;
    s.pieceToAt[ply + 1] = pieceTo;
    const int newDepth = depth - 1 + extension;

    int v;
    if (moveCount == 1) {
      v = -Search<Pv>(t, ply + 1, newDepth, -beta, -alpha, Pv ? false : !cutNode);
    } else {
      // Late quiet moves are searched shallower first; a fail high is
      // searched again at the full depth.
      int r = 0;
      if (depth >= 3 && moveCount > 1 + (Pv ? 1 : 0) && quiet && !givesCheck) {
        r = Reduction(depth, moveCount);
        if (Pv) --r;
        if (cutNode) ++r;
        if (!improving) ++r;
        if (refutation) --r;
        if (givesCheck) --r;
        r -= history / 9000;
        r = Max(0, Min(r, newDepth - 1));
      }
      v = -Search<false>(t, ply + 1, newDepth - r, -alpha - 1, -alpha, true);
      if (v > alpha && r > 0) v = -Search<false>(t, ply + 1, newDepth, -alpha - 1, -alpha, !cutNode);
      if (Pv && v > alpha && v < beta) v = -Search<true>(t, ply + 1, newDepth, -beta, -alpha, false);
    }
    RetractMove(opp, &played);
    if (t.Stopped()) return 0;

    if (v > best) {
      best = v;
      if (v > alpha) {
        bestMove = played;
        bestPieceTo = pieceTo;
        if (v >= beta) break;
        alpha = v;
      }
    }
    if (quiet && quietCount < 64) {
      quietsTried[quietCount] = played;
      quietPieceTo[quietCount++] = pieceTo;
    }
  }

  if (moveCount == 0) return inCheck ? MatedScore(ply) : 0;

  // A quiet move that cut off is remembered as a killer, as the answer to
  // the opponent's last move, and in the history; the quiet moves tried
  // before it lose what it gains.
  if (best >= beta && IsQuiet(bestMove)) {
    const Move id = bestMove & MoveIdentityMask;
    if (!SameMove(t.killerA[ply], id)) {
      t.killerB[ply] = t.killerA[ply];
      t.killerA[ply] = id;
    }
    if (last != 0 && last != NullMoveMark) s.counterMove[side][FromTo(last)] = id;
    const int bonus = HistoryBonus(depth);
    UpdateHistory(s.history[side][FromTo(bestMove)], bonus);
    if (follow1) UpdateHistory(follow1[bestPieceTo], bonus);
    if (follow2) UpdateHistory(follow2[bestPieceTo], bonus);
    for (int i = 0; i < quietCount; ++i) {
      UpdateHistory(s.history[side][FromTo(quietsTried[i])], -bonus);
      if (follow1) UpdateHistory(follow1[quietPieceTo[i]], -bonus);
      if (follow2) UpdateHistory(follow2[quietPieceTo[i]], -bonus);
    }
  }

  if (useTable) {
    const int flag = BoundOf(Pv, best, alpha0, beta);
    ModernTtStore(t.hash, side, ply, depth, flag, best, staticEval, bestMove);
  }
  return best;
}

}  // namespace

void ClearModernState(SearchThread& t) {
  std::memset(t.modern.history, 0, sizeof t.modern.history);
  std::memset(t.modern.counterMove, 0, sizeof t.modern.counterMove);
  for (int& e : t.modern.staticEval) e = NoEval;
  std::memset(t.modern.moveAt, 0, sizeof t.modern.moveAt);
  std::memset(t.modern.continuation, 0, sizeof t.modern.continuation);
  for (int& p : t.modern.pieceToAt) p = -1;
}

int ModernRootSearch(SearchThread& t, int depth, int alpha, int beta) {
  const int side = Board.sideToMove, opp = side ^ 1;
  const int alpha0 = alpha;
  ModernSearchState& s = t.modern;
  t.inCheck[1] = KingAttacked(side);
  s.staticEval[1] = t.inCheck[1] ? NoEval : ModernStaticEval();
  s.moveAt[1] = HistoryTop >= 0 ? GameHistory[HistoryTop].move : 0;
  s.pieceToAt[1] = -1;
  t.killerA[2] = t.killerB[2] = 0;

  const int count = static_cast<int>(PlyList[2] - PlyList[1]);
  int best = -WindowBound;
  MoveEntry* bestEntry = nullptr;
  for (int p = 0; p < count; ++p) {
    PickBest(p, 1);
    MoveEntry* entry = PlyList[1] + p;
    if (RootMoveReport && t.IsMain()) RootMoveReport(entry->move, p + 1);
    const bool quiet = IsQuiet(entry->move);

    PlayMove(side, &entry->move);
    PrefetchPair(opp);
    ++t.stats.SearchNodes;
    const bool givesCheck = KingAttacked(opp);
    s.moveAt[2] = entry->move;
    s.pieceToAt[2] = PieceToIndex(side, PieceOn[MoveTo(entry->move)], MoveTo(entry->move));
    const int newDepth = depth - 1 + (givesCheck ? 1 : 0);
    int v;
    if (p == 0) {
      v = -Search<true>(t, 2, newDepth, -beta, -alpha, false);
    } else {
      const int r = depth >= 3 && quiet && !givesCheck && p >= 3 ? Max(0, Min(Reduction(depth, p + 1) - 1, newDepth - 1)) : 0;
      v = -Search<false>(t, 2, newDepth - r, -alpha - 1, -alpha, true);
      if (v > alpha && r > 0) v = -Search<false>(t, 2, newDepth, -alpha - 1, -alpha, true);
      if (v > alpha && v < beta) v = -Search<true>(t, 2, newDepth, -beta, -alpha, false);
    }
    RetractMove(opp, &entry->move);
    if (t.Stopped()) break;
    entry->score = v;
    t.lastRootMoveScore = v;

    if (v > best) {
      best = v;
      bestEntry = entry;
      if (v > alpha) {
        t.iterationBest = v;
        t.bestMove = entry->move;
        if (t.IsMain()) RootMove = entry->move;
        if (v >= beta) break;
        alpha = v;
        if (t.IsMain() && p > 0) PrintThinkingLine(RootMove, v, '&');
      }
    }
    CheckClockNow(t);
    if (t.Stopped()) break;
  }
  if (t.Stopped()) return t.iterationBest == NoScore ? alpha0 : t.iterationBest;

  // The moves after the best keep their (upper bound) scores for the next
  // iteration's order; the best one goes first.
  if (bestEntry != nullptr && best > alpha0) {
    t.iterationBest = best;
    if (IsQuiet(bestEntry->move)) UpdateHistory(s.history[side][FromTo(bestEntry->move)], HistoryBonus(depth));
  } else {
    t.iterationBest = best;
  }
  return best;
}

int ModernAspirationSearch(SearchThread& t, int score, bool print) {
  const int depth = t.iterDepth;
  int delta = 20;
  int alpha = -WindowBound, beta = WindowBound;
  if (depth >= 4 && !IsMateScore(score)) {
    alpha = Max(score - delta, -WindowBound);
    beta = Min(score + delta, WindowBound);
  }
  for (;;) {
    t.iterationBest = NoScore;
    const int v = ModernRootSearch(t, depth, alpha, beta);
    if (t.Stopped()) return v;
    if (v <= alpha && alpha > -WindowBound) {
      if (print) PrintThinkingLine(RootMove, v, '-');
      beta = (alpha + beta) / 2;
      alpha = Max(v - delta, -WindowBound);
    } else if (v >= beta && beta < WindowBound) {
      if (print) PrintThinkingLine(RootMove, v, '+');
      beta = Min(v + delta, WindowBound);
    } else {
      return v;
    }
    delta += delta / 2 + 5;
    if (delta > 1000) alpha = -WindowBound, beta = WindowBound;
  }
}
