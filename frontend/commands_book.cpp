// The opening-book commands: book (how the engine uses its book, which book
// it plays from, adding games to book.dat and exporting it) and bk (the book
// moves of the current position).
#include <unistd.h>

#include <cstdio>

#include "board/engine_state.h"
#include "book/book.h"
#include "book/book_builder.h"
#include "book/polyglot_book.h"
#include "book/polyglot_export.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "pgn/game_backup.h"

namespace {

// "book add FILE": compiles the games of FILE into book.dat. A file that
// cannot be opened is reported by the build. The build plays every game of
// the file on the board; the game in progress comes back afterwards, with
// its clocks and the engine's side, whatever the file turned out to be.
void AddToBookCommand(const char* pgnFileName) {
  if (!*pgnFileName) {
    std::puts("The syntax to add a new book is:\n\n\tbook add file.pgn");
    return;
  }
  GameBackup game;
  game.Save();
  BuildBook(pgnFileName);
  game.Restore();
}

// "book polyglot FILE": plays from the Polyglot book FILE from now on;
// "book polyglot off": from book.dat again. A file that cannot be used has
// been reported and changes nothing.
void PolyglotCommand(const char* fileName) {
  if (*fileName == '\0') {
    std::puts("The syntax to use a Polyglot book is:\n\n\tbook polyglot file.bin\n\tbook polyglot off");
  } else if (SameWord(fileName, "off")) {
    ClosePolyglotBook();
    std::puts("book now book.dat.");
  } else if (OpenPolyglotBook(fileName) == PolyglotOpened) {
    std::printf("book now %s, %lld entries.\n", PolyglotPath.c_str(), PolyglotEntryCount);
  } else if (IsSet(EngineMode)) {
    // A front end shows the engine's standard error nowhere the user looks.
    std::printf("telluser %s\n", PolyglotProblem.c_str());
  }
  std::fflush(stdout);
}

// "book export FILE": writes book.dat as the Polyglot book FILE.
void ExportCommand(const char* fileName) {
  if (*fileName == '\0') {
    std::puts("The syntax to export the book is:\n\n\tbook export file.bin");
    return;
  }
  ExportPolyglotBook(fileName);
  std::fflush(stdout);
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
  if (SameWord(arg, "polyglot")) {
    PolyglotCommand(arg2);
    return;
  }
  if (SameWord(arg, "export")) {
    ExportCommand(arg2);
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
