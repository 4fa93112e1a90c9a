// The command line.
#pragma once

inline const char* ProgramName = "tarvokchess";

struct StartOptions {
  bool version = false;   // -v
  bool help = false;      // -h, or an option the parser did not know
  bool easy = false;      // -e: no thinking on the opponent's time
  bool uci = false;       // -u: speak the Universal Chess Interface
  long long slots = 0;    // -s N
  long long megabytes = 0;  // -M N
  long long threads = 1;  // -t N
  const char* bookFile = nullptr;  // --book FILE: a Polyglot book to play from
  int elo = 0;            // --elo N: the playing level; 0 = full strength
  const char* style = nullptr;     // --style=classic|modern; the protocol's default when not given
  bool bench = false;               // the word bench after the options: run the bench and exit
  const char* benchDepth = nullptr;  // the word after bench, if any
};

// Reads the options and applies -x, -p, -m and the bare words xboard and post
// to ModeFlags. Returns -1 to go on starting, or the exit status when the
// program must end at once because of a bad option argument.
int ParseOptions(int argc, char** argv, StartOptions& options);

void PrintVersionLine();
void PrintUsage();
