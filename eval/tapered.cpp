#include "eval/tapered.h"

#include "board/bits.h"
#include "board/board.h"
#include "eval/endings.h"
#include "eval/evaluate.h"
#include "eval/material_draws.h"
#include "eval/tapered_terms.h"
#include "eval/tapered_weights.h"

#ifdef TARVOK_HANDSET_WEIGHTS
#define TAPERED_WEIGHTS HandSetWeights
#else
#define TAPERED_WEIGHTS TunedWeights
#endif

namespace {

using FastTerms = tapered::Terms<TAPERED_WEIGHTS, tapered::PairSum>;

// The tapered pawn cache, the classic pawn hash's idea with the tapered
// structure terms: pawns move seldom, so most evaluations find their
// structure (material, squares, doubled, isolated, backward, connected and
// passed pawns of both colours) here. Keyed by the whole PawnKey; the
// empty entry has key 0, which is the key of no pawns, whose structure is
// indeed empty.
struct TaperedPawnEntry {
  Key64 key;
  SquareSet passed[2];
  std::int32_t mg, eg;
};
static_assert(sizeof(TaperedPawnEntry) == 32);

constexpr int TaperedPawnEntries = 4096;
thread_local TaperedPawnEntry TaperedPawnTable[TaperedPawnEntries];

const TaperedPawnEntry& PawnStructure() {
  TaperedPawnEntry& e = TaperedPawnTable[PawnKey & (TaperedPawnEntries - 1)];
  if (e.key != PawnKey) {
    tapered::PairSum pawns;
    e.passed[White] = FastTerms::Pawns<White>(pawns);
    e.passed[Black] = FastTerms::Pawns<Black>(pawns);
    e.mg = pawns.mg;
    e.eg = pawns.eg;
    e.key = PawnKey;
  }
  return e;
}

void SetNonPawnSets() {
  for (int c = White; c <= Black; ++c) {
    const SquareSet* sets = Board.pieceSets[c];
    NonPawnSet[c] = sets[Knight] | sets[Bishop] | sets[Rook] | sets[Queen];
  }
}

// The endings the classic evaluation scores directly, and the draws; false
// when none applies.
bool SpecialScore(int& score) {
  const int side = Board.sideToMove, opp = side ^ 1;
  if (Board.materialTotal[White] + Board.materialTotal[Black] == 100) score = ScoreKPK(side);
  else if (Board.materialTotal[opp] == 0 && Board.pieceSets[side][Pawn] == 0) score = ScoreBareKing(side, opp);
  else if (Board.materialTotal[side] == 0 && Board.pieceSets[opp][Pawn] == 0) score = ScoreBareKing(side, side);
  else if (IsDrawnPosition()) score = 0;
  else return false;
  return true;
}

// The tuner's sink: how often each weight is used, White's minus Black's.
struct CountUses {
  TaperedTrace& trace;
  template <int Us>
  void Add(const TaperedPair& w, int n) {
    trace.uses[PairIndex(TAPERED_WEIGHTS, w)] += static_cast<std::int16_t>(Us == White ? n : -n);
  }
};

}  // namespace

int EvaluateTapered() {
  int special;
  if (SpecialScore(special)) return special;
  SetNonPawnSets();
  const TaperedPawnEntry& pawns = PawnStructure();
  tapered::PairSum sum{pawns.mg, pawns.eg};
  FastTerms::Rest(sum, pawns.passed);
  const int phase = tapered::MaterialPhase();
  int score = (sum.mg * phase + sum.eg * (TaperedPhaseMax - phase)) / TaperedPhaseMax;
  const int side = Board.sideToMove;
  if (side == Black) score = -score;
  if (OppositeBishopsOnly()) score /= 2;
  return UnlessWinnerCannotMate(score, side);
}

bool TraceTapered(TaperedTrace& trace) {
  int special;
  if (SpecialScore(special)) return false;
  SetNonPawnSets();
  trace.uses.fill(0);
  CountUses sink{trace};
  using TraceTerms = tapered::Terms<TAPERED_WEIGHTS, CountUses>;
  const SquareSet passed[2] = {TraceTerms::Pawns<White>(sink), TraceTerms::Pawns<Black>(sink)};
  TraceTerms::Rest(sink, passed);
  trace.phase = tapered::MaterialPhase();
  trace.halved = OppositeBishopsOnly();
  for (int c = White; c <= Black; ++c)
    trace.canWin[c] = UnlessWinnerCannotMate(c == White ? 1 : -1, White) != 0;
  return true;
}

double TracedScore(const TaperedTrace& trace, const double* w) {
  double mg = 0, eg = 0;
  for (std::size_t i = 0; i < TaperedPairCount; ++i)
    if (trace.uses[i]) {
      mg += trace.uses[i] * w[2 * i];
      eg += trace.uses[i] * w[2 * i + 1];
    }
  double score = (mg * trace.phase + eg * (TaperedPhaseMax - trace.phase)) / TaperedPhaseMax;
  if (trace.halved) score /= 2;
  if ((score > 0 && !trace.canWin[White]) || (score < 0 && !trace.canWin[Black])) score = 0;
  return score;
}
