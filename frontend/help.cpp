// The help command and its text.
//
// HelpText is a list of headers (a command with its argument names in upper
// case) each followed by description lines that begin with a space. Headers
// that stand together share the description that follows the last of them,
// as force and manual do.
#include <cstdio>
#include <cstring>

#include "frontend/commands.h"
#include "frontend/dispatch.h"

namespace {

const char* const HelpText[] = {
    "^C",
    " Typically the interrupt key stops a search in progress,",
    " makes the move last considered best and returns to the",
    " command prompt",
    "quit",
    " Ends the program.",
    "exit",
    " In analysis mode this stops analysis, otherwise it quits the program.",
    "help",
    " Lists the commands; help COMMAND shows the help for one command.",
    "book",
    " add - compiles book.dat from book.pgn",
    " on - enables use of book",
    " off - disables use of book",
    " worst - play worst move from book",
    " best - play best move from book",
    " prefer - default, same as 'book on'",
    " random - play any move from book",
    " polyglot FILE - play from the Polyglot book FILE (.bin) instead of book.dat",
    " polyglot off - play from book.dat again",
    " export FILE - write book.dat as the Polyglot book FILE",
    "version",
    " Shows the name and version of the program.",
    "pgnsave FILENAME",
    " Appends the game played so far to FILENAME in PGN.",
    "pgnload FILENAME",
    " Loads the first game of the PGN file FILENAME and continues",
    " from its last position.",
    "force",
    "manual",
    " Makes the program stop moving. You may now enter moves",
    " to reach some position in the future.",
    " ",
    "white",
    " White is to move; the program plays Black.",
    "black",
    " Black is to move; the program plays White.",
    "go",
    " The program plays the side to move and starts thinking now.",
    "post",
    " Shows the thinking of the program: depth, time, score, nodes",
    " and the principal variation.",
    "nopost",
    " Stops showing the thinking.",
    "name NAME",
    " Records the name of the opponent and opens a numbered log",
    " file (log.NNN) and game file (game.NNN).",
    "result",
    " Ends the game: closes the log, saves the game to its game",
    " file and records the result against the opponent.",
    "activate",
    " Lets the program move again after the game has ended.",
    "rating COMPUTERRATING OPPONENTRATING",
    " Records the ratings of the program and of its opponent.",
    "new",
    " Starts a new game; the program plays Black.",
    " The clocks and the time control are kept.",
    "time",
    " Inputs time left in game for computer in hundredths of a second.",
    " Mostly used by Internet Chess server.",
    "hash",
    " hash on / hash off turns the transposition table on or off.",
    "hashsize N",
    " Sets the transposition table to N slots; without N it shows",
    " the current size.",
    "memory N",
    " Sizes the transposition table to use N megabytes.",
    "null",
    " null on / null off turns null-move pruning on or off.",
    "xboard",
    " Switches to the xboard engine protocol; xboard off switches back.",
    "depth N",
    " Searches every move to a fixed depth of N plies;",
    " depth 0 searches by time again.",
    "level MOVES MINUTES INCREMENT",
    " Sets time control to be MOVES in MINUTES with each move giving",
    " an INCREMENT (in seconds, i.e. Fischer-style clock).",
    "load",
    "epdload",
    " Loads a position from an EPD file: epdload FILENAME N loads",
    " position N, epdload next the next one.",
    "save",
    "epdsave",
    " Appends the current position to an EPD file: epdsave FILENAME.",
    "switch",
    " Gives the move to the other side.",
    "solve FILENAME",
    "solveepd FILENAME",
    " Solves the positions of the EPD file FILENAME and counts",
    " how many best moves the program finds.",
    "remove",
    " Takes back the last move of each side and appends the game",
    " so far to game.log.",
    "undo",
    " Takes back the last move; the time the program spent on it",
    " goes back on its clock.",
    "usage",
    " Shows the command-line options of the program.",
    "show",
    " board - displays the current board",
    " time - displays the time settings",
    " moves - shows all moves using one call to routine",
    " escape - shows moves that escape from check using one call to routine",
    " noncapture - shows non-capture moves",
    " capture - shows capture moves",
    " eval [or score] - shows the evaluation per piece and overall",
    " game - shows moves in game history",
    " pin - shows pinned pieces",
    "test",
    " movelist - reads in an epd file and shows legal moves for its entries",
    " capture - reads in an epd file and shows legal captures for its entries",
    " movegenspeed - tests speed of move generator",
    " capturespeed - tests speed of capture move generator",
    " eval - reads in an epd file and shows evaluation for its entries",
    " evalspeed tests speed of the evaluator",
    "bk",
    " Lists the book moves of the current position with the",
    " results of the book games.",
    nullptr,
};

bool IsDescription(const char* line) { return line[0] == ' '; }

// Prints the line that begins with topic and the description that belongs to
// it; false when no line begins with topic.
bool PrintTopic(const char* topic) {
  std::size_t n = std::strlen(topic);
  const char* const* line = HelpText;
  while (*line && std::strncmp(*line, topic, n) != 0) ++line;
  if (!*line) return false;
  std::printf("%s\n", *line++);
  while (*line && !IsDescription(*line)) ++line;
  while (*line && IsDescription(*line)) std::printf("%s\n", *line++);
  return true;
}

void PrintCommandList() {
  std::printf("List of commands: (help COMMAND to get more help)\n");
  int width = 0;
  for (const char* const* line = HelpText; *line; ++line) {
    if ((*line)[0] == '\0' || IsDescription(*line)) continue;
    int wordLength = static_cast<int>(std::strcspn(*line, " "));
    width += std::printf("%.*s  ", wordLength, *line);
    if (width > 60) {
      std::printf("\n");
      width = 0;
    }
  }
  std::printf("\n");
}

}  // namespace

void HelpCommand() {
  if (*CmdArg) {
    if (PrintTopic(CmdArg)) return;
    std::printf("Help for command %s not found\n\n", CmdArg);
  }
  PrintCommandList();
}
