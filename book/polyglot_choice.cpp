// The book query on a Polyglot book: the entries of the position, the
// listing, and the choice by BookChoice.
//
// A Polyglot entry names a move and a weight proportional to how often the
// move should be played. Each entry's move is checked against the legal
// moves before it counts: a book built with errors, or a key that another
// position shares by chance, must never make the engine play an illegal move.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "board/engine_state.h"
#include "board/movegen.h"
#include "book/book.h"
#include "book/book_lookup.h"
#include "book/polyglot_book.h"
#include "book/polyglot_key.h"
#include "notation/san.h"
#include "search/iterate.h"

namespace {

struct PolyglotCandidate {
  Move move;
  int weight;
};

// More entries for one position than it has legal moves come only from a
// damaged book; the rest is not read.
constexpr int MaxPolyglotEntries = 256;

// The legal moves the position's entries name, in file order, each once.
int FindCandidates(PolyglotCandidate* candidates) {
  PolyglotEntry entries[MaxPolyglotEntries];
  const int found = FindPolyglotEntries(PolyglotKey(), entries, MaxPolyglotEntries);
  if (found == 0) return 0;
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  RemoveIllegalMoves(1);
  int count = 0;
  for (int i = 0; i < found; ++i) {
    const Move move = DecodePolyglotMove(entries[i].move);
    if (move == 0) continue;
    bool seen = false;
    for (int j = 0; j < count && !seen; ++j) seen = candidates[j].move == move;
    if (!seen) candidates[count++] = {move, entries[i].weight};
  }
  return count;
}

void ListCandidates(const PolyglotCandidate* candidates, int count, long total) {
  std::fprintf(LogStream, " Polyglot book %s: %lld entries.\n", PolyglotPath.c_str(), PolyglotEntryCount);
  if (!ListBookMoveCount(count)) return;
  for (int i = 0; i < count; ++i) {
    MoveToSan(candidates[i].move, 1);
    const double share = total > 0 ? candidates[i].weight * 100.0 / total : 0.0;
    std::fprintf(LogStream, " %-7s weight %5d %5.1f%%\n", SanBuffer, candidates[i].weight, share);
  }
  std::fprintf(LogStream, "\n");
}

// A draw with each move as likely as its weight is large; a move of weight
// 0 owns no number of the draw. -1 when every weight is 0.
int DrawByWeight(const PolyglotCandidate* candidates, int count, long total) {
  if (total <= 0) return -1;
  long r = std::rand() % total;
  for (int i = 0; i < count; ++i) {
    if (r < candidates[i].weight) return i;
    r -= candidates[i].weight;
  }
  return -1;
}

// Which candidate BookChoice plays; the candidates are sorted best first
// with the file's order kept among equal weights. -1 for none.
int Choose(const PolyglotCandidate* candidates, int count, long total) {
  switch (BookChoice) {
    case BestBookMove:
      return 0;
    case WorstBookMove: {
      // The lowest weight; among equal ones, again the first in the file.
      int worst = count - 1;
      while (worst > 0 && candidates[worst - 1].weight == candidates[count - 1].weight) --worst;
      return worst;
    }
    case AnyBookMove: {
      // Random plays a book move whenever there is one: with every weight 0
      // the moves are equally likely.
      const int drawn = DrawByWeight(candidates, count, total);
      return drawn >= 0 ? drawn : std::rand() % count;
    }
    case PreferredBookMove:
      return DrawByWeight(candidates, count, total);
    default:
      return -1;
  }
}

}  // namespace

int ConsultPolyglotBook(int show) {
  const bool listing = show == 1 || !IsSet(EngineMode);
  PolyglotCandidate candidates[MaxPolyglotEntries];
  const int count = FindCandidates(candidates);
  std::stable_sort(candidates, candidates + count,
                   [](const PolyglotCandidate& a, const PolyglotCandidate& b) { return a.weight > b.weight; });
  long total = 0;
  for (int i = 0; i < count; ++i) total += candidates[i].weight;
  if (listing) ListCandidates(candidates, count, total);
  if (count == 0) return BookNoMove;
  if (BookChoice == NoBook) return BookOk;
  const int chosen = Choose(candidates, count, total);
  if (chosen < 0) return BookNoMove;
  RootMove = candidates[chosen].move;
  return BookOk;
}
