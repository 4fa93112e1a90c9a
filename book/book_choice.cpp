// The five ways of choosing among the book moves of a position.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "board/engine_state.h"
#include "book/book.h"
#include "book/book_lookup.h"
#include "notation/san.h"
#include "search/iterate.h"

namespace {

// Best first; among equal scores the legal-move order stays, so best and
// worst are the same move every time for the same book.
void SortByScore(BookCandidate* candidates, int count) {
  std::stable_sort(candidates, candidates + count,
                   [](const BookCandidate& a, const BookCandidate& b) { return a.score > b.score; });
}

int ChooseAny(const BookCandidate* candidates, int count) {
  const int r = std::rand() % count;
  const BookCandidate& c = candidates[r];
  RootMove = c.move;
  if (IsSet(EngineMode)) return BookOk;
  std::printf("\n(Random picked move #%d %s%s from above list)\n", r, SquareName[MoveFrom(c.move)],
              SquareName[MoveTo(c.move)]);
  // Here a draw counts in full: the chance of not losing.
  const int games = c.wins + c.losses + c.draws;
  if (games == 0) std::printf("p=NO EXPERIENCES\n");
  else std::printf("B p=%2.0f\n", (c.wins + c.draws) * 100.0 / games);
  return BookOk;
}

void ListByScore(const BookCandidate* candidates, int count) {
  for (int i = 0; i < count; ++i) {
    MoveToSan(candidates[i].move, 1);
    std::printf(" %s(%d) ", SanBuffer, candidates[i].score);
    if ((i + 1) % 8 == 0) std::fprintf(LogStream, "\n");
  }
}

// A draw among the BookBreadth best moves, each as likely as its score is
// large; a move scored 0 owns no number of the draw and is never chosen.
int ChoosePreferred(BookCandidate* candidates, int count, bool listing) {
  SortByScore(candidates, count);
  if (listing) {
    ListByScore(candidates, count);
    if (count % 8 != 0) std::fprintf(LogStream, " \n \n");
  }
  const int breadth = std::min(BookBreadth, count);
  int total = 0;
  for (int i = 0; i < breadth; ++i) total += candidates[i].score;
  if (breadth <= 0 || total == 0) return BookNoMove;
  int r = std::rand() % total;
  for (int i = 0; i < breadth; ++i) {
    if (r < candidates[i].score) {
      RootMove = candidates[i].move;
      break;
    }
    r -= candidates[i].score;
  }
  return BookOk;
}

}  // namespace

int ChooseBookMove(BookCandidate* candidates, int count, bool listing) {
  switch (BookChoice) {
    case AnyBookMove:
      return ChooseAny(candidates, count);
    case BestBookMove:
      SortByScore(candidates, count);
      RootMove = candidates[0].move;
      return BookOk;
    case WorstBookMove:
      SortByScore(candidates, count);
      RootMove = candidates[count - 1].move;
      return BookOk;
    case PreferredBookMove:
      return ChoosePreferred(candidates, count, listing);
    default:  // NoBook: the moves were only to be listed
      return BookOk;
  }
}
