// The opening-book commands: book (how the engine uses its book, and adding
// games to it) and bk (the book moves of the current position).
#include <cstdio>

#include "book/book.h"
#include "book/book_builder.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"

namespace {

// "book add FILE": compiles the games of FILE into book.dat. A file that
// cannot be opened is reported by the build.
void AddToBookCommand(const char* pgnFileName) {
  if (!*pgnFileName) {
    std::puts("The syntax to add a new book is:\n\n\tbook add file.pgn");
    return;
  }
  BuildBook(pgnFileName);
}

// The words that set how the engine uses its book, with their answers. The
// answers are printed in every mode: a graphical front end's user typed the
// command and wants to see it taken.
struct BookWord {
  const char* word;
  int choice;
  const char* answer;
};

constexpr BookWord BookWords[] = {
    {"on", PreferredBookMove, "book now on."},    {"prefer", PreferredBookMove, "book now on."},
    {"off", NoBook, "book now off."},             {"best", BestBookMove, "book now best."},
    {"worst", WorstBookMove, "book now worst."},  {"random", AnyBookMove, "book now random."},
};

}  // namespace

void BookCommand(const char* arg, const char* arg2) {
  if (SameWord(arg, "add")) {
    AddToBookCommand(arg2);
    return;
  }
  for (const BookWord& w : BookWords) {
    if (SameWord(arg, w.word)) {
      BookChoice = w.choice;
      std::puts(w.answer);
      return;
    }
  }
}

void BookRow() { BookCommand(CmdArg, CmdArg2); }

void BkCommand() {
  ConsultBook(1);
  std::printf("\n");
  std::fflush(stdout);
}
