// The terms of the tapered evaluation, written once for two readers: the
// evaluation, whose sink adds each weight times its count into a middle-game
// and an end-game sum, and the tuner's trace, whose sink counts how often
// each weight is used (White's uses minus Black's). The evaluation is linear
// in the weights, so the trace is all the tuner needs to know of a position.
//
// Every term is a call Add<Us>(weight, count) with weight a member of the
// weights struct W, a compile-time constant: the evaluation reads it from a
// fixed address.
#pragma once

#include <array>

#include "board/attacks.h"
#include "board/bits.h"
#include "board/board.h"
#include "board/tables.h"
#include "eval/attack_walk.h"
#include "eval/pieces.h"
#include "eval/relative.h"
#include "eval/tapered_layout.h"

namespace tapered {

// The square seen from the colour's own side (rank 1 its first rank).
template <int Us>
constexpr int OwnView(int s) {
  return Us == White ? s : s ^ 56;
}
// Rank and folded file of a square seen from its own side, the index of the
// square tables.
template <int Us>
constexpr int FoldedSquare(int s) {
  const int v = OwnView<Us>(s), f = FileOf(v);
  return RankOf(v) * 4 + (f < 4 ? f : 7 - f);
}

inline constexpr std::array<std::array<int, 64>, 64> Distance = [] {
  std::array<std::array<int, 64>, 64> d{};
  for (int a = 0; a < 64; ++a)
    for (int b = 0; b < 64; ++b) {
      const int df = FileOf(a) > FileOf(b) ? FileOf(a) - FileOf(b) : FileOf(b) - FileOf(a);
      const int dr = RankOf(a) > RankOf(b) ? RankOf(a) - RankOf(b) : RankOf(b) - RankOf(a);
      d[a][b] = df > dr ? df : dr;
    }
  return d;
}();

inline constexpr std::array<SquareSet, 8> AdjacentFiles = [] {
  std::array<SquareSet, 8> a{};
  for (int f = 0; f < 8; ++f) a[f] = (f > 0 ? FileSet(f - 1) : 0) | (f < 7 ? FileSet(f + 1) : 0);
  return a;
}();

// [colour][square]: the squares ahead of it on its file; ahead on its file
// and the two beside (where an enemy pawn stops or takes a passed pawn);
// beside it on its rank and behind (where an own pawn could support it).
struct PawnSpans {
  std::array<std::array<SquareSet, 64>, 2> ahead{}, passed{}, supportBehind{};
};
inline constexpr PawnSpans Spans = [] {
  PawnSpans p;
  for (int s = 0; s < 64; ++s)
    for (int t = 0; t < 64; ++t) {
      const int df = FileOf(t) - FileOf(s);
      const bool near = df >= -1 && df <= 1;
      const bool beside = df == -1 || df == 1;
      for (int c = 0; c < 2; ++c) {
        const int forward = c == White ? RankOf(t) - RankOf(s) : RankOf(s) - RankOf(t);
        if (forward > 0 && df == 0) p.ahead[c][s] |= SquareBitOf(t);
        if (forward > 0 && near) p.passed[c][s] |= SquareBitOf(t);
        if (forward <= 0 && beside) p.supportBehind[c][s] |= SquareBitOf(t);
      }
    }
  return p;
}();

template <const TaperedWeights& W, class Sink>
struct Terms {
  // Material, square tables and structure of the colour's pawns: the part
  // that depends on the pawns alone and that the pawn hash keeps. Returns
  // the colour's passed pawns.
  template <int Us>
  static SquareSet Pawns(Sink& sink) {
    constexpr int Them = Us ^ 1;
    const SquareSet own = Board.pieceSets[Us][Pawn], their = Board.pieceSets[Them][Pawn];
    const SquareSet ownAttacks = PawnCapturesOf<Us>(own), theirAttacks = PawnCapturesOf<Them>(their);
    sink.template Add<Us>(W.material[0], CountSquares(own));
    SquareSet passed = 0;
    for (SquareSet b = own; b;) {
      const int s = PopFirstSquare(b);
      const int f = FileOf(s), r = RankOf(OwnView<Us>(s));
      sink.template Add<Us>(W.pieceSquare[0][FoldedSquare<Us>(s)], 1);
      if (Spans.ahead[Us][s] & own) sink.template Add<Us>(W.doubledPawn, 1);
      const bool isolated = (AdjacentFiles[f] & own) == 0;
      if (isolated) {
        sink.template Add<Us>(W.isolatedPawn, 1);
      } else {
        const int stop = Us == White ? s + 8 : s - 8;
        if ((Spans.supportBehind[Us][s] & own) == 0 && (theirAttacks & SquareBitOf(stop)))
          sink.template Add<Us>(W.backwardPawn, 1);
      }
      if ((ownAttacks & SquareBitOf(s)) || (AdjacentFiles[f] & RankMask[RankOf(s)] & own))
        sink.template Add<Us>(W.connectedPawn[r], 1);
      if ((Spans.passed[Us][s] & their) == 0 && (Spans.ahead[Us][s] & own) == 0) passed |= SquareBitOf(s);
    }
    return passed;
  }

  // What each passed pawn is worth with the kings and pieces where they
  // are: its rank, a path free to the last rank, a blockader on the square
  // in front, the distance of either king to that square.
  template <int Us>
  static void Passers(Sink& sink, SquareSet passed) {
    constexpr int Them = Us ^ 1;
    const int ownKing = Board.kingSquare[Us], theirKing = Board.kingSquare[Them];
    for (SquareSet b = passed; b;) {
      const int s = PopFirstSquare(b);
      const int r = RankOf(OwnView<Us>(s));
      const int stop = Us == White ? s + 8 : s - 8;
      sink.template Add<Us>(W.passedRank[r], 1);
      if ((Spans.ahead[Us][s] & Board.occupied) == 0) sink.template Add<Us>(W.passedFreePath[r], 1);
      if (Board.colourSets[Them] & SquareBitOf(stop)) sink.template Add<Us>(W.passedBlocked[r], 1);
      sink.template Add<Us>(W.passedOwnKingDistance[r], Distance[ownKing][stop]);
      sink.template Add<Us>(W.passedEnemyKingDistance[r], Distance[theirKing][stop]);
    }
  }

  // The pieces of one colour, seen by the attack walk: square tables,
  // mobility over the squares no enemy pawn guards, and the attacks on the
  // enemy king's zone, collected by piece type.
  template <int Us>
  struct PieceVisitor {
    Sink& sink;
    SquareSet mobilityArea, enemyZone;
    int attackers = 0;
    int zoneHits[4] = {0, 0, 0, 0};  // knight, bishop, rook, queen

    void Zone(int t, SquareSet reach) {
      const SquareSet hits = reach & enemyZone;
      if (hits) {
        ++attackers;
        zoneHits[t] += CountSquares(hits);
      }
    }
    void OnKnight(int s, SquareSet reach) {
      sink.template Add<Us>(W.pieceSquare[1][FoldedSquare<Us>(s)], 1);
      sink.template Add<Us>(W.knightMobility[CountSquares(reach & mobilityArea)], 1);
      Zone(0, reach);
    }
    void OnBishop(int s, SquareSet reach) {
      sink.template Add<Us>(W.pieceSquare[2][FoldedSquare<Us>(s)], 1);
      sink.template Add<Us>(W.bishopMobility[CountSquares(reach & mobilityArea)], 1);
      Zone(1, reach);
    }
    void OnRook(int s, SquareSet reach) {
      sink.template Add<Us>(W.pieceSquare[3][FoldedSquare<Us>(s)], 1);
      sink.template Add<Us>(W.rookMobility[CountSquares(reach & mobilityArea)], 1);
      const SquareSet file = FileSet(FileOf(s));
      if ((file & Board.pieceSets[Us][Pawn]) == 0)
        sink.template Add<Us>((file & Board.pieceSets[Us ^ 1][Pawn]) ? W.rookHalfOpenFile : W.rookOpenFile, 1);
      Zone(2, reach);
    }
    void OnQueen(int s, SquareSet reach) {
      sink.template Add<Us>(W.pieceSquare[4][FoldedSquare<Us>(s)], 1);
      sink.template Add<Us>(W.queenMobility[CountSquares(reach & mobilityArea)], 1);
      Zone(3, reach);
    }
  };

  template <int Us>
  static SquareSet KingZone() {
    const int k = Board.kingSquare[Us];
    return StepTargets[King][k] | SquareBitOf(k);
  }

  // Material, square tables and mobility of the pieces, and the weight of
  // their attack on the enemy king. Fills AttackSets[Us].
  template <int Us>
  static void Pieces(Sink& sink) {
    constexpr int Them = Us ^ 1;
    const SquareSet* own = Board.pieceSets[Us];
    for (int t = Knight; t <= Queen; ++t) sink.template Add<Us>(W.material[t - 1], CountSquares(own[t]));
    if (own[Bishop] & (own[Bishop] - 1)) sink.template Add<Us>(W.bishopPair, 1);
    PieceVisitor<Us> visit{sink, ~(Board.colourSets[Us] | PawnCapturesOf<Them>(Board.pieceSets[Them][Pawn])),
                           KingZone<Them>()};
    WalkAttacks<Us>(visit);
    if (visit.attackers > 0) {
      const int n = visit.attackers < 4 ? visit.attackers - 1 : 3;
      for (int t = 0; t < 4; ++t)
        if (visit.zoneHits[t]) sink.template Add<Us>(W.kingZoneAttack[n][t], visit.zoneHits[t]);
    }
  }

  // The own king: its square, the pawns in front of it, open files beside it.
  template <int Us>
  static void KingShelter(Sink& sink) {
    constexpr int Them = Us ^ 1;
    const int k = Board.kingSquare[Us];
    sink.template Add<Us>(W.pieceSquare[5][FoldedSquare<Us>(k)], 1);
    const SquareSet own = Board.pieceSets[Us][Pawn], their = Board.pieceSets[Them][Pawn];
    const int kf = FileOf(k), kr = RankOf(OwnView<Us>(k));
    const int first = kf > 0 ? kf - 1 : 0, last = kf < 7 ? kf + 1 : 7;
    for (int f = first; f <= last; ++f) {
      const SquareSet file = FileSet(f);
      bool shielded = false;
      for (int step = 1; step <= 2; ++step) {
        const int r = kr + step;
        if (r > 7) break;
        const int s = OwnView<Us>(r * 8 + f);
        if (own & SquareBitOf(s)) {
          sink.template Add<Us>(W.kingShield[step - 1], 1);
          shielded = true;
        }
      }
      if (!shielded) sink.template Add<Us>(W.kingShield[2], 1);
      if ((file & own) == 0) sink.template Add<Us>((file & their) ? W.kingHalfOpenFile : W.kingOpenFile, 1);
    }
  }

  // What the colour threatens once both colours' attack sets are known:
  // pieces attacked by pawns, by minor pieces, by rooks, pieces attacked
  // and not defended, checks from squares the enemy does not guard, and a
  // bishop shut in by pawns (the first-stage term of the classic
  // evaluation, counted by bishops).
  template <int Us>
  static void Threats(Sink& sink) {
    constexpr int Them = Us ^ 1;
    const SquareSet* ours = AttackSets[Us];
    const SquareSet* theirAttacks = AttackSets[Them];
    const SquareSet* their = Board.pieceSets[Them];
    const SquareSet byMinor = ours[Knight] | ours[Bishop];
    for (int t = Pawn; t <= Queen; ++t) {
      if (t != Pawn && (ours[Pawn] & their[t])) sink.template Add<Us>(W.threatByPawn[t - 1], CountSquares(ours[Pawn] & their[t]));
      if (byMinor & their[t]) sink.template Add<Us>(W.threatByMinor[t - 1], CountSquares(byMinor & their[t]));
      if (ours[Rook] & their[t]) sink.template Add<Us>(W.threatByRook[t - 1], CountSquares(ours[Rook] & their[t]));
    }
    const SquareSet loose = (Board.colourSets[Them] & ~their[King]) & ours[Empty] & ~theirAttacks[Empty];
    if (loose) sink.template Add<Us>(W.hangingPiece, CountSquares(loose));

    const int k = Board.kingSquare[Them];
    const SquareSet safe = ~theirAttacks[Empty] & ~Board.colourSets[Us];
    const SquareSet diagonal = BishopAttacksFrom(k) & safe, straight = RookAttacksFrom(k) & safe;
    const SquareSet checks[4] = {StepTargets[Knight][k] & safe & ours[Knight], diagonal & ours[Bishop],
                                 straight & ours[Rook], (diagonal | straight) & ours[Queen]};
    for (int t = 0; t < 4; ++t)
      if (checks[t]) sink.template Add<Us>(W.safeCheck[t], CountSquares(checks[t]));
    if (const int trapped = TrappedBishopScore(Us)) sink.template Add<Us>(W.trappedBishop, -trapped / 250);
  }

  // Everything but the pawn structure, which comes from the pawn hash or
  // from Pawns; `passed` holds the passed pawns of both colours.
  static void Rest(Sink& sink, const SquareSet passed[2]) {
    Pieces<White>(sink);
    Pieces<Black>(sink);
    KingShelter<White>(sink);
    KingShelter<Black>(sink);
    Passers<White>(sink, passed[White]);
    Passers<Black>(sink, passed[Black]);
    Threats<White>(sink);
    Threats<Black>(sink);
    if (Board.sideToMove == White) sink.template Add<White>(W.tempo, 1);
    else sink.template Add<Black>(W.tempo, 1);
  }
};

// The evaluation's sink: the weighted sums, White's view.
struct PairSum {
  int mg = 0, eg = 0;
  template <int Us>
  void Add(const TaperedPair& w, int n) {
    if constexpr (Us == White) {
      mg += w.mg * n;
      eg += w.eg * n;
    } else {
      mg -= w.mg * n;
      eg -= w.eg * n;
    }
  }
};

// The phase of the current position, TaperedPhaseMax with all pieces on
// the board and more after promotions (clamped), 0 with none.
inline int MaterialPhase() {
  int phase = 0;
  for (int t = Knight; t <= Queen; ++t)
    phase += PiecePhase[t] * CountSquares(Board.pieceSets[White][t] | Board.pieceSets[Black][t]);
  return phase < TaperedPhaseMax ? phase : TaperedPhaseMax;
}

}  // namespace tapered
