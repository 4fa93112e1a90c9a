// The modern search's move order, handed out in stages so that a node cut
// off by its first moves never generates or sorts the rest:
//   the table's move; captures that do not lose material (by static
//   exchange), most valuable victim first; the two killers and the counter
//   move; the quiet moves by history; last the captures that lose material
//   and the under-promotions.
// In check every evasion is listed at once and sorted the same way.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "board/exchange.h"
#include "board/movegen.h"
#include "search/modern_state.h"
#include "search/movepick.h"

class ModernPicker {
 public:
  enum Stage : int { TableMove, MakeCaptures, GoodCaptures, Killer1, Killer2, Counter, MakeQuiets, Quiets, BadCaptures,
                     Evasions, Done };

  // `follow1` and `follow2` are the continuation rows of the moves one and
  // two plies back (null when there is none).
  ModernPicker(const ModernSearchState& s, int ply, Move tableMove, Move killer1, Move killer2, Move counter,
               bool inCheck, bool capturesOnly = false, const std::int16_t* follow1 = nullptr,
               const std::int16_t* follow2 = nullptr)
      : s_(s), ply_(ply), table_(tableMove), killer1_(killer1), killer2_(killer2), counter_(counter),
        capturesOnly_(capturesOnly), follow1_(follow1), follow2_(follow2) {
    PlyList[ply + 1] = PlyList[ply];
    if (inCheck) {
      GenerateEvasions(ply);
      ScoreEvasions();
      cursor_ = PlyList[ply];
      end_ = PlyList[ply + 1];
      stage_ = Evasions;
    } else {
      stage_ = table_ != 0 && IsPseudoLegal(table_) && (!capturesOnly || IsNoisy(table_)) ? TableMove : MakeCaptures;
    }
  }

  // Quiet moves are no longer wanted (late-move pruning): the rest of them
  // are passed over, the losing captures still come.
  void SkipQuiets() { skipQuiets_ = true; }

  // Whether the last move handed out was a killer or the counter move.
  bool LastWasRefutation() const { return refutation_; }

  // The next move, 0 when none is left.
  Move Next() {
    refutation_ = false;
    for (;;) {
      switch (stage_) {
        case TableMove:
          stage_ = MakeCaptures;
          return table_;
        case MakeCaptures:
          GenerateCaptures(ply_);
          capturesBegin_ = cursor_ = PlyList[ply_];
          capturesEnd_ = end_ = PlyList[ply_ + 1];
          ScoreCaptures();
          stage_ = GoodCaptures;
          break;
        case GoodCaptures: {
          MoveEntry* e = PickBest();
          if (e == nullptr || e->score < 0) {
            badCursor_ = cursor_;
            stage_ = capturesOnly_ ? Done : Killer1;
            break;
          }
          ++cursor_;
          if (SameMove(e->move, table_)) break;
          return e->move;
        }
        case Killer1:
          stage_ = Killer2;
          if (!skipQuiets_ && Playable(killer1_)) return Refutation(killer1_);
          break;
        case Killer2:
          stage_ = Counter;
          if (!skipQuiets_ && Playable(killer2_)) return Refutation(killer2_);
          break;
        case Counter:
          stage_ = MakeQuiets;
          if (!skipQuiets_ && !SameMove(counter_, killer1_) && !SameMove(counter_, killer2_) && Playable(counter_))
            return Refutation(counter_);
          break;
        case MakeQuiets:
          stage_ = BadCaptures;
          if (skipQuiets_) break;
          GenerateQuiet(ply_);
          cursor_ = capturesEnd_;
          end_ = PlyList[ply_ + 1];
          ScoreQuiets();
          stage_ = Quiets;
          break;
        case Quiets: {
          if (skipQuiets_) {
            stage_ = BadCaptures;
            break;
          }
          MoveEntry* e = PickBest();
          if (e == nullptr) {
            stage_ = BadCaptures;
            break;
          }
          ++cursor_;
          if (SameMove(e->move, table_) || SameMove(e->move, killer1_) || SameMove(e->move, killer2_) ||
              SameMove(e->move, counter_))
            break;
          return e->move;
        }
        case BadCaptures:
          if (badCursor_ >= capturesEnd_) {
            stage_ = Done;
            break;
          }
          if (SameMove(badCursor_->move, table_)) {
            ++badCursor_;
            break;
          }
          return (badCursor_++)->move;
        case Evasions: {
          MoveEntry* e = PickBest();
          if (e == nullptr) {
            stage_ = Done;
            break;
          }
          ++cursor_;
          return e->move;
        }
        case Done:
          return 0;
      }
    }
  }

  static bool IsNoisy(Move m) {
    return PieceOn[MoveTo(m)] != Empty || (m & EnPassantFlag) || PromoPiece(m) == Queen;
  }

 private:
  static int Victim(Move m) { return (m & EnPassantFlag) ? Pawn : PieceOn[MoveTo(m)]; }

  // Good captures by victim, then by the cheaper capturer; a capture that
  // loses material by exchange (or an under-promotion) gets a negative
  // score and waits until after the quiet moves.
  void ScoreCaptures() {
    for (MoveEntry* e = cursor_; e < end_; ++e) {
      const Move m = e->move;
      const int promo = PromoPiece(m);
      const int order = Victim(m) * 16 - PieceOn[MoveFrom(m)] + (promo == Queen ? 128 : 0);
      if (promo != 0 && promo != Queen) e->score = -4096 + order;
      else if (PieceValue[Victim(m)] >= PieceValue[PieceOn[MoveFrom(m)]] || StaticExchange(m) >= 0) e->score = 4096 + order;
      else e->score = -2048 + order;
    }
  }

  int QuietScore(Move m) const {
    const int side = Board.sideToMove;
    int score = s_.history[side][m & (FromMask | ToMask)];
    const int index = PieceToIndex(side, PieceOn[MoveFrom(m)], MoveTo(m));
    if (follow1_) score += follow1_[index];
    if (follow2_) score += follow2_[index];
    return score;
  }

  void ScoreQuiets() {
    for (MoveEntry* e = cursor_; e < end_; ++e) e->score = QuietScore(e->move);
  }

  void ScoreEvasions() {
    for (MoveEntry* e = PlyList[ply_]; e < PlyList[ply_ + 1]; ++e) {
      const Move m = e->move;
      if (SameMove(m, table_)) e->score = 1 << 20;
      else if (PieceOn[MoveTo(m)] != Empty || (m & EnPassantFlag))
        e->score = (1 << 18) + Victim(m) * 16 - PieceOn[MoveFrom(m)];
      else e->score = QuietScore(m);
    }
  }

  // The highest-scored entry from the cursor on, brought to the cursor.
  MoveEntry* PickBest() {
    if (cursor_ >= end_) return nullptr;
    MoveEntry* best = cursor_;
    for (MoveEntry* e = cursor_ + 1; e < end_; ++e)
      if (e->score > best->score) best = e;
    if (best != cursor_) {
      const MoveEntry t = *cursor_;
      *cursor_ = *best;
      *best = t;
    }
    return cursor_;
  }

  bool Playable(Move m) const {
    return m != 0 && !SameMove(m, table_) && PieceOn[MoveTo(m)] == Empty && !(m & EnPassantFlag) && !PromoPiece(m) &&
           IsPseudoLegal(m);
  }

  Move Refutation(Move m) {
    refutation_ = true;
    return m;
  }

  const ModernSearchState& s_;
  int ply_;
  Move table_, killer1_, killer2_, counter_;
  bool capturesOnly_;
  const std::int16_t* follow1_;
  const std::int16_t* follow2_;
  bool skipQuiets_ = false;
  bool refutation_ = false;
  int stage_;
  MoveEntry* cursor_ = nullptr;
  MoveEntry* end_ = nullptr;
  MoveEntry* capturesBegin_ = nullptr;
  MoveEntry* capturesEnd_ = nullptr;
  MoveEntry* badCursor_ = nullptr;
};
