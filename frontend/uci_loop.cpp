// The protocol's start and its loop over the lines of the GUI.
#include <cctype>
#include <cstdarg>
#include <cstdio>

#include "board/engine_state.h"
#include "book/book.h"
#include "book/polyglot_book.h"
#include "frontend/bench_command.h"
#include "frontend/options.h"
#include "frontend/strength_setting.h"
#include "frontend/startup.h"
#include "frontend/commands.h"
#include "frontend/uci.h"
#include "search/search_style.h"
#include "frontend/uci_reader.h"
#include "search/search_limits.h"
#include "search/threads.h"
#include "search/transposition.h"

namespace {

// Hash is sized in megabytes; a start without -s or -M gets the option's
// default instead of the prompt's small table.
constexpr long long DefaultHashMegabytes = 16;

void UnknownCommand(const std::string& line) { UciLine("info string Unknown command: %s", line.c_str()); }

}  // namespace

UciWords SplitUciWords(const std::string& line) {
  UciWords words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) words.emplace_back(line, start, i - start);
  }
  return words;
}

bool SameTextAnyCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

void UciLine(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

bool RunUciLine(const std::string& line) {
  const UciWords words = SplitUciWords(line);
  if (words.empty()) return true;
  const std::string& command = words[0];
  if (command == "quit") return false;
  if (command == "uci") PrintUciIdentity();
  else if (command == "isready") UciLine("readyok");
  else if (command == "setoption") SetOptionCommand(line);
  else if (command == "ucinewgame") UciNewGameCommand();
  else if (command == "position") PositionCommand(words);
  else if (command == "go") UciGoCommand(words);
  else if (command == "bench") UciBenchCommand(words);
  else if (command == "stop" || command == "ponderhit") {
    // Nothing is searching: a stop that came after the search ended by itself.
  } else if (command == "debug") UciSettings.debug = words.size() > 1 && words[1] == "on";
  else if (command == "register") {
    // No registration is needed.
  } else UnknownCommand(line);
  return !IsSet(QuitPending);
}

void PrepareUci(const StartOptions& options, bool initialised) {
  // Engine mode keeps every other part of the program quiet: no prompt, no
  // board, no table sizes, moves in lower-case coordinates.
  ModeFlags.store(EngineMode | HashOn | NullMoveOn, std::memory_order_relaxed);
  if (options.slots == 0 && options.megabytes == 0) SizeHashTables(0, DefaultHashMegabytes);
  else SizeHashTables(options.slots, options.megabytes);
  if (initialised) AllocateHashTables();
  else InitialiseEngine();
  SetSearchThreads(static_cast<int>(options.threads));
  SelectSearchStyle(options.style ? options.style : UciDefaultStyle);
  BookChoice = PreferredBookMove;
  BookBreadth = 3;
  if (options.bookFile && OpenPolyglotBook(options.bookFile) != PolyglotOpened)
    UciLine("info string Cannot use the book %s; book.dat is the book", options.bookFile);
  InstallUciReports();
  // --elo plays at that level, as UCI_LimitStrength with UCI_Elo would.
  UciSettings.limitStrength = options.elo != 0;
  UciSettings.elo = options.elo;
  ApplyStrength(options.elo);
}

int UciMain(const StartOptions& options, const std::string& firstLine, bool initialised) {
  PrepareUci(options, initialised);
  StartUciReader(firstLine);
  while (RunUciLine(NextUciLine())) {
  }
  SetMode(QuitPending);
  JoinUciReader();
  ReleaseResources();
  return 0;
}
