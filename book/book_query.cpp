// The book query: which legal moves of the current position lead to book
// positions, and the listing of them.
#include <cstdio>

#include "board/engine_state.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "book/book.h"
#include "book/book_lookup.h"
#include "book/polyglot_book.h"
#include "notation/san.h"

const BookEntry* FindBookEntry(Key64 key) {
  const long slot = ProbeBook(key);
  if (slot < 0) return nullptr;
  const BookEntry& entry = BookTable[slot];
  return IsEmptyBookEntry(entry) ? nullptr : &entry;
}

namespace {

// Every legal move is played and taken back to see whether the book knows
// the position it leads to; the book stores positions, not moves, so a
// transposition into a book position is found too. Leaves the legal moves in
// the list of ply 1, where the listing's SAN writer looks for rival pieces.
int FindBookCandidates(BookCandidate* candidates, bool listing) {
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  RemoveIllegalMoves(1);
  const int side = Board.sideToMove;
  int count = 0;
  for (const MoveEntry* e = PlyList[1]; e < PlyList[2]; ++e) {
    Move move = e->move;
    PlayMove(side, &move);
    const BookEntry* entry = FindBookEntry(PositionKey);
    RetractMove(side ^ 1, &move);
    if (!entry) continue;
    candidates[count++] = {e->move, BookScore(entry->wins, entry->losses, entry->draws), entry->wins,
                           entry->losses, entry->draws};
    if (count == MaxBookCandidates) {
      if (listing) std::fprintf(LogStream, " Too many matches in book.\n\n");
      break;
    }
  }
  return count;
}

// The share of the games the mover won, draws counted half; a position
// whose games had no known result has none.
double SuccessPercent(const BookCandidate& c) {
  const int games = c.wins + c.losses + c.draws;
  return games == 0 ? 0.0 : (c.draws * 0.5 + c.wins) * 100 / games;
}

}  // namespace

bool ListBookMoveCount(int count) {
  if (count == 0) {
    std::fprintf(LogStream, " In this position, there is no book move.\n\n");
    return false;
  }
  if (count == 1) std::fprintf(LogStream, " In this position, there is one book move:\n");
  else std::fprintf(LogStream, " In this position, there are %d book moves:\n", count);
  return true;
}

namespace {

void ListBookCandidates(const BookCandidate* candidates, int count) {
  std::fprintf(LogStream, " Opening database: %d book positions.\n", BookEntryCount);
  if (!ListBookMoveCount(count)) return;
  for (int i = 0; i < count; ++i) {
    const BookCandidate& c = candidates[i];
    MoveToSan(c.move, 1);
    std::fprintf(LogStream, " %s(%2.0f/%d/%d/%d) ", SanBuffer, SuccessPercent(c), c.wins, c.losses, c.draws);
    if ((i + 1) % 4 == 0) std::fprintf(LogStream, "\n");
  }
  if (count % 4 != 0) std::fprintf(LogStream, " \n \n");
}

}  // namespace

int ConsultBook(int show) {
  if (PolyglotBookActive()) return ConsultPolyglotBook(show);
  if (!BookTried) {
    if (const int result = LoadBook(show); result != BookOk) return result;
  } else if (!BookLoaded) {
    return BookNotFound;
  }
  const bool listing = show == 1 || !IsSet(EngineMode);
  BookCandidate candidates[MaxBookCandidates];
  const int count = FindBookCandidates(candidates, listing);
  if (listing) ListBookCandidates(candidates, count);
  if (count == 0) return BookNoMove;
  return ChooseBookMove(candidates, count, listing);
}
