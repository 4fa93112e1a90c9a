/*
 * Turns the bitboards of the current position into move words for the side to move. Each public
 * generator appends at the end of one ply's list and then moves that end, so the helpers simply
 * pass an output pointer along and return it advanced. The staged generators share one template
 * and look only at how pieces move, leaving the king's safety to be tested by playing moves; the
 * evasion generator instead works outward from the checking pieces. The remaining functions test
 * single stored words against the board, or filter a finished list, with PlayMove and RetractMove
 * paired so that the position ends unchanged.
 */
#include "board/movegen.h"

#include "board/attacks.h"
#include "board/bits.h"
#include "board/engine_state.h"
#include "board/makemove.h"
#include "board/movegen_rules.h"
#include "board/tables.h"

namespace {

// Captures and Quiet split All without overlap: enemy squares against empty ones, with promotions
// by a plain step on the Captures side and castling on the Quiet side. Keep the split exact, or a
// move is searched twice or lost.
enum class Kind { All, Captures, Quiet };

// Promotions are written queen first, then knight, rook and bishop.
inline MoveEntry* AddPromotions(MoveEntry* out, Move move) {
  // The promoted piece type sits in bits 12 to 14, above the two six-bit squares and below the
  // captured-piece bits, which start at 15.
  out[0].move = move | (Queen << 12);
  out[1].move = move | (Knight << 12);
  out[2].move = move | (Rook << 12);
  out[3].move = move | (Bishop << 12);
  return out + 4;
}

inline MoveEntry* AddMovesFrom(MoveEntry* out, int from, SquareSet targets) {
  while (targets) (out++)->move = MakeMove(from, PopFirstSquare(targets));
  return out;
}

// Each target bit has lost its origin, so the origin is found by undoing the shift: with offset 7,
// a capture on 43 came from 36. That is why the two capture directions need separate calls.
template <int Side>
MoveEntry* AddPawnCaptures(MoveEntry* out, SquareSet targets, int offset) {
  const int ep = Board.epSquare;
  while (targets) {
    int to = PopFirstSquare(targets);
    int from = to - offset;
    if (to == ep) (out++)->move = ep | EnPassantFlag | (from << 6);
    else if (SquareBit[to] & PawnGeometry<Side>::LastRank()) out = AddPromotions(out, MakeMove(from, to));
    else (out++)->move = MakeMove(from, to);
  }
  return out;
}

template <int Side, Kind K>
MoveEntry* AddPawnMoves(MoveEntry* out) {
  using G = PawnGeometry<Side>;
  const SquareSet pawns = Board.pieceSets[Side][Pawn];
  const SquareSet empty = ~Board.occupied;
  // Kept unfiltered for all kinds, because the double steps below are built from it.
  const SquareSet steps = G::Ahead(pawns) & empty;

  SquareSet singles = steps;
  // A step onto the last rank promotes, so it belongs with the captures and is removed from the
  // quiet moves.
  if (K == Kind::Captures) singles &= G::LastRank();
  if (K == Kind::Quiet) singles &= ~G::LastRank();
  while (singles) {
    int to = PopFirstSquare(singles);
    if (SquareBit[to] & G::LastRank()) out = AddPromotions(out, MakeMove(to - G::Forward, to));
    else (out++)->move = MakeMove(to - G::Forward, to);
  }

  // A double step is a second step from a square already found empty, so a blocked pawn drops out
  // by itself. For White, 12 steps to 20, then to 28, and 28 - 16 gives the origin back.
  if (K != Kind::Captures)
    for (SquareSet doubles = G::Ahead(steps & G::DoubleStepRank()) & empty; doubles;) {
      int to = PopFirstSquare(doubles);
      (out++)->move = MakeMove(to - 2 * G::Forward, to);
    }

  if (K != Kind::Quiet) {
    // Own pieces are never targets, not even on a stale en-passant square.
    SquareSet targets = Board.colourSets[Side ^ 1];
    if (Board.epSquare >= 0) targets |= SquareBit[Board.epSquare] & ~Board.colourSets[Side];
    out = AddPawnCaptures<Side>(out, G::Capture7(pawns) & targets, G::Offset7);
    out = AddPawnCaptures<Side>(out, G::Capture9(pawns) & targets, G::Offset9);
  }
  return out;
}

template <int Side>
MoveEntry* AddCastling(MoveEntry* out) {
  if (!(Board.castleRights & (Side == White ? WhiteKingside | WhiteQueenside : BlackKingside | BlackQueenside)))
    return out;
  for (const CastleRule& rule : CastleRules[Side]) {
    if (!(Board.castleRights & rule.right)) continue;
    // King and rook are looked up as well as the right, because PlayMove puts a rook on its new
    // square without checking that one stood in the corner.
    if (!(Board.pieceSets[Side][King] & SquareBit[rule.king])) continue;
    if (!(Board.pieceSets[Side][Rook] & SquareBit[rule.rook])) continue;
    if (Board.occupied & rule.mustBeEmpty) continue;
    // These squares must be tested here: a test after the move sees only the king's final square,
    // not the one it crossed.
    if (IsAttacked(rule.safe[0], Side ^ 1) || IsAttacked(rule.safe[1], Side ^ 1) ||
        IsAttacked(rule.safe[2], Side ^ 1))
      continue;
    (out++)->move = rule.word;
  }
  return out;
}

template <int Side, Kind K>
MoveEntry* AddMoves(MoveEntry* out) {
  const SquareSet* own = Board.pieceSets[Side];
  SquareSet targets;
  if (K == Kind::All) targets = ~Board.colourSets[Side];
  else if (K == Kind::Captures) targets = Board.colourSets[Side ^ 1];
  else targets = ~Board.occupied;

  for (SquareSet p = own[Knight]; p;) {
    int from = PopFirstSquare(p);
    out = AddMovesFrom(out, from, StepTargets[Knight][from] & targets);
  }
  // Walks the king's set rather than kingSquare, so a side without a king simply gets no king
  // moves.
  for (SquareSet p = own[King]; p;) {
    int from = PopFirstSquare(p);
    out = AddMovesFrom(out, from, StepTargets[King][from] & targets);
  }
  for (SquareSet p = own[Bishop]; p;) {
    int from = PopFirstSquare(p);
    out = AddMovesFrom(out, from, BishopAttacksFrom(from) & targets);
  }
  for (SquareSet p = own[Rook]; p;) {
    int from = PopFirstSquare(p);
    out = AddMovesFrom(out, from, RookAttacksFrom(from) & targets);
  }
  for (SquareSet p = own[Queen]; p;) {
    int from = PopFirstSquare(p);
    out = AddMovesFrom(out, from, QueenAttacksFrom(from) & targets);
  }
  out = AddPawnMoves<Side, K>(out);
  if (K != Kind::Captures) out = AddCastling<Side>(out);
  return out;
}

template <Kind K>
void Generate(int ply) {
  MoveEntry* out = PlyList[ply + 1];
  out = Board.sideToMove == White ? AddMoves<White, K>(out) : AddMoves<Black, K>(out);
  PlyList[ply + 1] = out;
  MovesGenerated += out - PlyList[ply];
}

// A piece moving to `to`, four times over when it is a pawn reaching the
// last rank.
inline MoveEntry* AddEvasion(MoveEntry* out, int from, int to) {
  // Both end ranks can be tested without asking the colour, since a pawn never moves onto its own
  // side's first rank.
  bool promotes = PieceOn[from] == Pawn && (RankOf(to) == 0 || RankOf(to) == 7);
  if (promotes) return AddPromotions(out, MakeMove(from, to));
  (out++)->move = MakeMove(from, to);
  return out;
}

// Tries three answers to a check: take the checker, block its line, or move the king. The first
// two are tried only against a single checker.
MoveEntry* AddEvasions(MoveEntry* out) {
  const int s = Board.sideToMove, x = s ^ 1;
  const int k = Board.kingSquare[s];
  const SquareSet* own = Board.pieceSets[s];
  // Without a king on its square (a position set up from text) nothing is
  // in check.
  if (!(own[King] & SquareBit[k])) return out;
  const SquareSet checkers = AttackersOf(k, x);
  if (!checkers) return out;

  // Clearing the lowest set bit leaves zero only for a single checker. Against two, no capture or
  // block answers both, so only king moves remain.
  if ((checkers & (checkers - 1)) == 0) {
    const int a = FirstSquare(checkers);
    // The king is left out here because its captures come from the king steps at the end, which
    // also test whether the checker is defended.
    for (SquareSet c = AttackersOf(a, s) & ~own[King]; c;) {
      int from = PopFirstSquare(c);
      // Asking about the origin alone is enough: a piece pinned on another line can neither take
      // the checker nor block it without leaving its pin.
      if (!ExposesKing(from, s)) out = AddEvasion(out, from, a);
    }

    // A pawn that has just stepped twice can also be taken in passing.
    const int ep = Board.epSquare;
    // Taking in passing helps here only if the checker is the pawn that just stepped: with White
    // to move and ep 43, that pawn stands on 35.
    if (ep >= 0 && a == (s == White ? ep - 8 : ep + 8) && !(Board.colourSets[s] & SquareBit[ep]))
      for (SquareSet c = PawnAttackersOf(ep, s); c;) {
        int from = PopFirstSquare(c);
        if (!ExposesKing(from, s)) (out++)->move = ep | EnPassantFlag | (from << 6);
      }

    // Only a slider's check can be blocked. For a slider next to the king the set between is empty
    // and the loop does nothing.
    if (IsSlider[PieceOn[a]])
      for (SquareSet between = PathTo[k][a] & SquareClearMask[a]; between;) {
        const int d = PopFirstSquare(between);
        // The squares between are empty, so a pawn's diagonal attack is no move there. Pawns are
        // taken out and those that can step onto the square are added below.
        SquareSet movers = AttackersOf(d, s) & ~(own[Pawn] | own[King]);
        const int behind = s == White ? d - 8 : d + 8;
        if (s == White ? d > 15 : d <= 54) {
          if (own[Pawn] & SquareBit[behind]) movers |= SquareBit[behind];
          else if (RankOf(d) == (s == White ? 3 : 4) && !(Board.occupied & SquareBit[behind])) {
            // A double step counts only if the square passed over is empty: for White blocking on
            // 28, square 20 must be empty and the pawn on 12.
            const int twoBehind = s == White ? d - 16 : d + 16;
            if (own[Pawn] & SquareBit[twoBehind]) movers |= SquareBit[twoBehind];
          }
        }
        while (movers) {
          int from = PopFirstSquare(movers);
          if (!ExposesKing(from, s)) out = AddEvasion(out, from, d);
        }
      }
  }

  // The king steps off the checking lines. The squares behind the king on a
  // slider's line look safe while the king still blocks the line, so they are
  // removed before the attack test.
  SquareSet targets = StepTargets[King][k] & ~Board.colourSets[s];
  for (SquareSet c = checkers; c;) {
    int checker = PopFirstSquare(c);
    // With a rook on 24 and the king on 28, square 29 would pass the attack test because the king
    // itself shields it.
    if (IsSlider[PieceOn[checker]]) targets &= ~DirectionRay[checker][DirectionOf[checker][k]];
  }
  while (targets) {
    int to = PopFirstSquare(targets);
    if (!IsAttacked(to, x)) (out++)->move = MakeMove(k, to);
  }
  return out;
}

}  // namespace

void GenerateMoves(int ply) { Generate<Kind::All>(ply); }
void GenerateCaptures(int ply) { Generate<Kind::Captures>(ply); }
void GenerateQuiet(int ply) { Generate<Kind::Quiet>(ply); }

void GenerateEvasions(int ply) {
  MoveEntry* out = AddEvasions(PlyList[ply + 1]);
  PlyList[ply + 1] = out;
  MovesGenerated += out - PlyList[ply];
}

// Plays and retracts each move in place. PlayMove writes the captured piece type into the word, so
// the surviving entries carry it afterwards.
void RemoveIllegalMoves(int ply) {
  const int s = Board.sideToMove, x = s ^ 1;
  const int kingBefore = Board.kingSquare[s];
  MoveEntry* entry = PlyList[ply];
  while (entry < PlyList[ply + 1]) {
    PlayMove(s, &entry->move);
    const int to = MoveTo(entry->move);
    // After the move the king is on the target square if it was the mover, otherwise where it
    // stood before.
    const bool illegal = IsAttacked(PieceOn[to] == King ? to : kingBefore, x);
    RetractMove(x, &entry->move);
    if (illegal) {
      // The entry is not advanced, because the last move, now copied into this slot, has not been
      // tested yet.
      --PlyList[ply + 1];
      *entry = *PlyList[ply + 1];
      --MovesGenerated;
    } else {
      ++entry;
    }
  }
}

bool IsPseudoLegal(Move m) {
  const int s = Board.sideToMove, x = s ^ 1;
  const int from = MoveFrom(m), to = MoveTo(m);
  const int piece = PieceOn[from];
  const int promoted = PromoPiece(m);
  if (piece == Empty || !(Board.colourSets[s] & SquareBit[from]) || (Board.colourSets[s] & SquareBit[to]))
    return false;
  if ((m & EnPassantFlag) || promoted) {
    if (piece != Pawn) return false;
  }
  // Without an en-passant square epSquare is -1, which no target equals, so this also rejects
  // stale words.
  if ((m & EnPassantFlag) && to != Board.epSquare) return false;
  if ((m & CastleFlag) && piece != King) return false;

  const SquareSet toBit = SquareBit[to];
  switch (piece) {
    case Pawn: {
      // A pawn word promotes exactly when it reaches the last rank, and only
      // to a knight, bishop, rook or queen: anything else would put a pawn on
      // the last rank or an impossible piece on the board.
      const bool lastRank = RankOf(to) == (s == White ? 7 : 0);
      if (lastRank != (promoted != 0) || (promoted != 0 && (promoted < Knight || promoted > Queen))) return false;
      SquareSet captureTargets = Board.colourSets[x];
      // Only a flagged word may capture on this empty square; without the flag PlayMove would
      // leave the passed pawn standing.
      if ((m & EnPassantFlag) && Board.epSquare >= 0) captureTargets |= SquareBit[Board.epSquare];
      if ((captureTargets & toBit) && (StepTargets[PawnPatternOf[s]][from] & toBit)) return true;
      // Stops a flagged word from passing as a straight step, which PlayMove would play while also
      // removing a pawn.
      if (m & EnPassantFlag) return false;
      const int forward = s == White ? 8 : -8;
      if (to == from + forward) return !(Board.occupied & toBit);
      // The path includes the target square, so one test covers both squares the pawn needs empty.
      if (to == from + 2 * forward)
        return RankOf(from) == (s == White ? 1 : 6) && !(PathTo[from][to] & Board.occupied);
      return false;
    }
    case Knight:
      return (StepTargets[Knight][from] & toBit) != 0;
    case Bishop:
    case Rook:
    case Queen:
      return (StepTargets[piece][from] & toBit) && Unobstructed(from, to, Board.occupied);
    case King: {
      // The castling flag belongs to the two-square king moves alone: played
      // on a plain step it would move a rook that is not there.
      if (StepTargets[King][from] & toBit) return !(m & CastleFlag);
      if (!(m & CastleFlag)) return false;
      // The captured-piece bits are left out, as PlayMove replaces them anyway. Matching the rest
      // also fixes the king's origin, where a king is already known to stand.
      const Move shape = m & (FromMask | ToMask | PromoMask | CastleFlag | EnPassantFlag);
      for (const CastleRule& rule : CastleRules[s]) {
        if (shape != rule.word) continue;
        return (Board.castleRights & rule.right) && (Board.pieceSets[s][Rook] & SquareBit[rule.rook]) &&
               !(Board.occupied & rule.mustBeEmpty) && !IsAttacked(rule.safe[0], x) &&
               !IsAttacked(rule.safe[1], x);
      }
      return false;
    }
    default:
      return false;
  }
}

const char* MoveToCoord(Move m) {
  // Room for two squares, a promotion letter and the terminator, which moves from index 4 to 5
  // when a letter is written.
  static char text[6];
  const char* from = SquareName[MoveFrom(m)];
  const char* to = SquareName[MoveTo(m)];
  text[0] = from[0];
  text[1] = from[1];
  text[2] = to[0];
  text[3] = to[1];
  text[4] = '\0';
  if (int promoted = PromoPiece(m)) {
    text[4] = IsSet(EngineMode) ? PieceLettersLower[promoted] : PieceLetters[promoted];
    text[5] = '\0';
  }
  return text;
}

bool IsLegalMove(Move m) {
  if (m == 0 || !IsPseudoLegal(m)) return false;
  const int side = Board.sideToMove;
  // Works on the parameter's own copy, so the captured bits PlayMove writes do not reach the
  // caller's word.
  PlayMove(side, &m);
  const bool legal = !IsAttacked(Board.kingSquare[side], side ^ 1);
  RetractMove(side ^ 1, &m);
  return legal;
}
