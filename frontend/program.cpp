#include "frontend/program.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "board/engine_state.h"
#include "board/setup.h"
#include "book/book.h"
#include "book/polyglot_book.h"
#include "frontend/bench_command.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "frontend/input.h"
#include "frontend/options.h"
#include "frontend/ponder.h"
#include "frontend/search_input.h"
#include "frontend/settings.h"
#include "frontend/startup.h"
#include "frontend/strength_setting.h"
#include "frontend/uci.h"
#include "search/iterate.h"
#include "search/threads.h"

namespace {

// Thinking on the opponent's time, or analysing. Under the engine protocol
// the engine is idle in force mode (outside analysis), once the game is over
// and at the start of a new game; at the prompt it thinks after every line.
bool PonderWanted() {
  if (!IsSet(PonderOn) || IsSet(QuitPending) || PositionRefused) return false;
  if (IsSet(AnalyzeMode) || !IsSet(EngineMode)) return true;
  // A line already waiting would stop the ponder search at once.
  return !IsSet(ForceMode | GameOver) && !PonderWaitsForMove && InputReady.load(std::memory_order_relaxed) == 0;
}

// The line is the word uci alone: a GUI that speaks the Universal Chess
// Interface starts with it.
bool LineIsUci(const char* line) {
  while (std::isspace(static_cast<unsigned char>(*line))) ++line;
  if (std::strncmp(line, "uci", 3) != 0) return false;
  for (line += 3; *line; ++line)
    if (!std::isspace(static_cast<unsigned char>(*line))) return false;
  return true;
}

// One line at a time: dispatch it, let the engine reply when it is its turn,
// hand the line back to the reader, and think on the opponent's time while
// the next line is awaited. With `uciAllowed`, a first line uci switches to
// that protocol, which reads its input itself: the prompt's reader is let go
// first (it stops at QuitPending) and joined.
int MainLoop(const StartOptions& options, bool uciAllowed) {
  for (bool first = true;; first = false) {
    if (IsSet(QuitPending)) {
      JoinReader();
      ReleaseResources();
      return 0;
    }
    WaitForLine();
    if (first && uciAllowed && LineIsUci(InputLine)) {
      SetMode(QuitPending);
      ReleaseLine();
      JoinReader();
      return UciMain(options, "uci", true);
    }
    DispatchLine();
    bool released = false;
    // A reply owed in a game that is over, or in force mode, is forgotten
    // rather than kept for later: the engine replies only to the move just
    // made.
    if (IsSet(ThinkPending) && !IsSet(ForceMode | GameOver) && !PositionRefused) {
      if (!IsSet(EngineMode)) std::printf("Thinking...\n");
      // Under the engine protocol the next line may come while the engine
      // thinks (a front end's "?", force, new, quit): the line is handed
      // back now and the search watches for the next one.
      if (IsSet(EngineMode)) {
        ReleaseLine();
        released = true;
        WatchInput = LineWaitingDuringSearch;
      }
      Iterate();
      WatchInput = nullptr;
    }
    ClearMode(ThinkPending);
    CheckGameLog();
    PromptMoveBase = HistoryTop;
    PromptSide = Board.sideToMove;
    if (!released) ReleaseLine();
    if (PonderWanted()) PonderSearch();
  }
}

}  // namespace

int ProgramEntry(int argc, char** argv) {
  StartOptions options;
  if (int status = ParseOptions(argc, argv, options); status >= 0) return status;
  // The bench searches in the prompt's style unless the command line names
  // one.
  if (options.bench && !options.help && !options.version) {
    if (options.style) SelectSearchStyle(options.style);
    return BenchFromCommandLine(options.benchDepth);
  }
  std::srand(static_cast<unsigned>(std::time(nullptr)));  // the book's random choices

  // Started with no arguments, the program speaks whichever protocol the
  // first line asks for. When that line comes from a pipe (a GUI) it is read
  // before anything is printed, so that a UCI GUI sees nothing but its
  // protocol; the prompt's output is the same, only written after the line
  // arrived. At a terminal the person sees the prompt first, as always.
  const bool detect = argc == 1 && !options.uci;
  if (detect && !isatty(STDIN_FILENO)) {
    ReadFirstLineEarly();
    if (LineIsUci(InputLine)) return UciMain(options, "uci", false);
  }
  if (options.uci && !options.version && !options.help) return UciMain(options, "", false);

  if (!IsSet(EngineMode)) PrintVersionLine();
  if (options.version) return 0;
  if (options.help || (options.slots != 0 && options.megabytes != 0)) {
    PrintUsage();
    return 1;
  }
  // Someone at a terminal learns where the commands are explained; input
  // from a file, a pipe or a front end sees exactly the usual start-up.
  if (!IsSet(EngineMode) && isatty(STDIN_FILENO) == 1) std::printf("Type 'help' for the list of commands.\n");
  SizeHashTables(options.slots, options.megabytes);
  InitialiseAll();
  SetSearchThreads(static_cast<int>(options.threads));
  if (options.style) SelectSearchStyle(options.style);
  if (!options.easy) SetMode(PonderOn);
  ApplyStrength(options.elo);
  BookChoice = PreferredBookMove;
  BookBreadth = 3;
  // A book that cannot be used has been reported; the engine plays from
  // book.dat then, as without the option, rather than refuse to start under
  // a front end that would only see it vanish.
  if (options.bookFile && OpenPolyglotBook(options.bookFile) != PolyglotOpened && IsSet(EngineMode))
    PendingTellUser = PolyglotProblem;
  return MainLoop(options, detect);
}
