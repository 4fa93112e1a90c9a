// The opening-book commands: book (how the engine uses its book, and adding
// games to it) and bk (the book moves of the current position).
#include <unistd.h>

#include <cstdio>

#include "book/book.h"
#include "book/book_builder.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"

namespace {

// "book add FILE": compiles the games of FILE into book.dat.
void AddToBookCommand(const char* pgnFileName) {
  if (access(pgnFileName, F_OK) != 0) {
    std::puts("The syntax to add a new book is:\n\n\tbook add file.pgn");
    return;
  }
  BuildBook(pgnFileName);
}

}  // namespace

// The messages are printed in every mode: a graphical front end's user
// typed the command and wants to see it answered.
void BookCommand(const char* arg, const char* arg2) {
  if (SameWord(arg, "add")) {
    AddToBookCommand(arg2);
  } else if (SameWord(arg, "on") || SameWord(arg, "prefer")) {
    BookChoice = PreferredBookMove;
    std::puts("book now on.");
  } else if (SameWord(arg, "off")) {
    BookChoice = NoBook;
    std::puts("book now off.");
  } else if (SameWord(arg, "best")) {
    BookChoice = BestBookMove;
    std::puts("book now best.");
  } else if (SameWord(arg, "worst")) {
    BookChoice = WorstBookMove;
    std::puts("book now worst.");
  } else if (SameWord(arg, "random")) {
    BookChoice = AnyBookMove;
    std::puts("book now random.");
  }
}

void BookRow() { BookCommand(CmdArg, CmdArg2); }

void BkCommand() {
  ConsultBook(1);
  std::printf("\n");
  std::fflush(stdout);
}
