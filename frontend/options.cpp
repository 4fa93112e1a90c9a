/*
 * Turns the command line into a StartOptions record and the starting mode flags, and prints the
 * version and usage texts. Help, version, bench and UCI are only noted in the record for the
 * caller to act on, while engine mode, shown thinking and manual mode are set in the shared
 * ModeFlags. Parsing also stores the program name that the usage text prints, so it has to run
 * first. A bad value ends it at once with a message and the result 1; otherwise the result is -1.
 */
#include "frontend/options.h"

#include <getopt.h>

#include <cstdio>
#include <cstring>

#include "board/engine_state.h"
#include "frontend/strength_setting.h"
#include "search/hash_size_commands.h"
#include "search/strength.h"
#include "search/threads.h"

namespace {

// Long options without a one-letter form.
constexpr int BookOption = 1000;
// These values lie above any character code, so the switch cannot confuse them with an option
// letter.
constexpr int StyleOption = 1001;
constexpr int EloOption = 1002;

// With a null flag pointer, getopt_long returns the last field, so a long option and its letter
// meet in one case of the switch. The row of zeros ends the table. An option with a letter must
// also stand in the letter string of ParseOptions, with a colon if it takes a value.
const option LongOptions[] = {
    {"help", no_argument, nullptr, 'h'},     {"version", no_argument, nullptr, 'v'},
    {"xboard", no_argument, nullptr, 'x'},   {"post", no_argument, nullptr, 'p'},
    {"easy", no_argument, nullptr, 'e'},     {"manual", no_argument, nullptr, 'm'},
    {"hashsize", required_argument, nullptr, 's'}, {"memory", required_argument, nullptr, 'M'},
    {"threads", required_argument, nullptr, 't'},
    {"uci", no_argument, nullptr, 'u'},
    {"book", required_argument, nullptr, BookOption},
    {"elo", required_argument, nullptr, EloOption},
    {"style", required_argument, nullptr, StyleOption},
    {nullptr, 0, nullptr, 0},
};

}  // namespace

// The caller can tell -1, go on with the start, from 1, stop after an error already printed.
int ParseOptions(int argc, char** argv, StartOptions& options) {
  if (argc > 0) ProgramName = argv[0];
  bool xboard = false, post = false, manual = false;
  optind = 1;
  for (int c; (c = getopt_long(argc, argv, "ehmpuvxs:M:t:", LongOptions, nullptr)) != -1;) {
    switch (c) {
      // getopt_long returns '?' for an unknown option or a missing value, after its own message,
      // so such a line asks for the help instead of returning 1.
      case 'h': case '?': options.help = true; break;
      case 'v': options.version = true; break;
      case 'x': xboard = true; break;
      case 'p': post = true; break;
      case 'e': options.easy = true; break;
      case 'u': options.uci = true; break;
      case 'm': manual = true; break;
      case 's':
        if (!ParseWholeNumber(optarg, &options.slots)) {
          std::printf("Hashsize out of Range or Invalid\n");
          return 1;
        }
        break;
      case 'M':
        if (!ParseWholeNumber(optarg, &options.megabytes)) {
          std::printf("Memory size invalid\n");
          return 1;
        }
        break;
      case 't':
        // The range is tested only once the number has been read; both ends, 1 and
        // MaxSearchThreads, are accepted.
        if (!ParseWholeNumber(optarg, &options.threads) || options.threads < 1 ||
            options.threads > MaxSearchThreads) {
          std::printf("Threads must be a number from 1 to %d\n", MaxSearchThreads);
          return 1;
        }
        break;
      case BookOption: options.bookFile = optarg; break;
      case EloOption:
        if (!ReadStrengthElo(optarg, &options.elo)) {
          std::printf("Elo must be a whole number from %d to %d\n", StrengthFloor, StrengthTop());
          return 1;
        }
        break;
      case StyleOption:
        // The names must match exactly, so "Modern" is refused.
        if (std::strcmp(optarg, "classic") != 0 && std::strcmp(optarg, "modern") != 0) {
          std::printf("Style must be classic or modern\n");
          return 1;
        }
        options.style = optarg;
        break;
      default:
        std::printf("Option Processing Failed\n\n");
        return 1;
    }
  }

  // The words that are no options come last (getopt moves them there):
  // bench and its depth.
  if (optind < argc && std::strcmp(argv[optind], "bench") == 0) {
    // Only the first word that is no option counts. With "bench 12 -t 4" the option is moved
    // ahead, leaving bench and then 12, which is handed on as the depth.
    options.bench = true;
    if (optind + 1 < argc) options.benchDepth = argv[optind + 1];
  }

  // The flags are cleared only here, after the loop, which is why xboard, post and manual wait in
  // local variables: a mode set inside the loop would be lost. An error return above leaves the
  // flags and LogStream as they were.
  ModeFlags.store(0, std::memory_order_relaxed);
  LogStream = stdout;
  // Older front ends start engines with the bare words xboard and post.
  if (argc > 1) {
    // Whole arguments are compared, so "--xboard" does not match here and takes effect through its
    // variable below.
    for (int i = 0; i < argc; ++i) {
      if (std::strcmp(argv[i], "xboard") == 0) SetMode(EngineMode);
      if (std::strcmp(argv[i], "post") == 0) SetMode(ShowThinking);
    }
  }
  if (xboard) SetMode(EngineMode);
  if (post) SetMode(ShowThinking);
  if (manual) SetMode(ForceMode);
  return -1;
}

void PrintVersionLine() { std::printf("%s %s\n", ProgramTitle, ProgramVersion); }

// This text is kept by hand beside LongOptions, so an option added there needs a line here. The
// thread and Elo limits are printed from the same names the error messages use, so they follow a
// change by themselves.
void PrintUsage() {
  std::printf("\n Usage: %s [ --help | --version |\n", ProgramName);
  std::printf("\n");
  std::printf(" -h, --help         display this help and exit\n");
  std::printf(" -v, --version      display version information and exit\n");
  std::printf("\n");
  std::printf(" -x, --xboard       start in engine mode\n");
  std::printf(" -u, --uci          speak the Universal Chess Interface\n");
  std::printf(" -p, --post   \t   start up showing thinking\n");
  std::printf(" -e, --easy   \t   disable thinking in opponents time\n");
  std::printf(" -m, --manual  \t   enable manual mode\n");
  std::printf(" -s size, --hashsize=size   specify hashtable size in slots\n");
  std::printf(" -M size, --memory=size   specify memory usage in MB for hashtable\n");
  std::printf(" -t n, --threads=n  search with n threads (1 to %d)\n", MaxSearchThreads);
  std::printf(" --book=file.bin    play from the Polyglot book file.bin instead of book.dat\n");
  std::printf(" --elo=n            play like a person of n Elo (%d to %d); full strength without it\n", StrengthFloor,
              StrengthTop());
  std::printf(" --style=classic|modern  the search to think with (classic at the prompt\n");
  std::printf("                    and under -x, modern under -u)\n");
  std::printf(" bench [DEPTH]      search the bench positions, print the node count and exit\n");
  std::printf("\n");
  std::printf(" Options hashsize and memory are mutally exlusive. Hashtable sizes may be rounded down substanitally.\n");
  std::printf("\n");
  std::printf(" Options xboard and post are accepted without leading dashes\n");
  std::printf(" for backward compatibility\n");
  std::printf("\n");
  std::printf("Report bugs to bugs@tarvokchess.org.\n");
  std::printf("\n");
}
