#include "frontend/dispatch.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "board/engine_state.h"
#include "board/makemove.h"
#include "board/setup.h"
#include "frontend/input.h"
#include "frontend/settings.h"
#include "notation/diagram.h"
#include "notation/san.h"
#include "search/iterate.h"

namespace {

char* SkipBlanks(char* p) {
  while (*p && IsBlank(*p)) ++p;
  return p;
}

char* SkipWord(char* p) {
  while (*p && !IsBlank(*p)) ++p;
  return p;
}

// Sets CmdWord, CmdArg and CmdArg2 and cuts the line after its last non-blank
// character, which drops the newline and trailing blanks.
void CutIntoWords() {
  char* p = InputLine;
  char** words[3] = {&CmdWord, &CmdArg, &CmdArg2};
  for (char** word : words) {
    p = SkipBlanks(p);
    *word = p;
    p = SkipWord(p);
  }
  char* end = InputLine;
  for (char* q = InputLine; *q; ++q)
    if (!IsBlank(*q)) end = q + 1;
  *end = '\0';
}

// The line as a move of the side to move: made, recorded with its SAN,
// echoed with the user's own text and shown, after which the engine may
// reply.
void PlayUserMove() {
  // The front end believes a position is on the board that was refused:
  // no move of its game can be played here.
  if (PositionRefused) {
    std::printf("Error (illegal position): %s\n", CmdWord);
    std::fflush(stdout);
    return;
  }
  MoveEntry* entry = ParseMoveText(CmdWord);
  if (!entry) {
    std::printf("Illegal move: %s\n", CmdWord);
    std::fflush(stdout);
    return;
  }
  // The history holds a bounded number of game moves. The refusal keeps the
  // form of an illegal-move answer so that a graphical front end takes the
  // move back too.
  if (GameHistoryFull()) {
    std::printf("Illegal move (game too long): %s\n", CmdWord);
    std::fflush(stdout);
    return;
  }

  // The SAN is written while the move is still to be made: it depends on
  // the position before it.
  MoveToSan(entry->move, 1);
  Move move = entry->move;
  PlayMove(Board.sideToMove, &move);
  PonderWaitsForMove = false;
  GameHistory[HistoryTop].thinkSeconds = 0;  // the engine spent no time on it
  if (!IsSet(ForceMode)) EngineSide = Board.sideToMove;  // the engine is the one to answer
  char* san = GameHistory[HistoryTop].san;
  const std::size_t length = std::min(std::strlen(SanBuffer), sizeof GameHistory[HistoryTop].san - 1);
  std::memcpy(san, SanBuffer, length);
  san[length] = '\0';

  if (!IsSet(EngineMode)) {
    // Numbered by the history index after the move, so that White's first
    // move and Black's reply are both echoed as move 1.
    const int number = HistoryTop / 2 + 1;
    std::printf("%d. ", number);
    std::printf("%s", CmdWord);
    if (LogIsSeparate()) {
      std::fprintf(LogStream, "%d. ", number);
      std::fprintf(LogStream, "%s", CmdWord);
    }
    std::printf("\n");
    std::fflush(stdout);
    if (LogIsSeparate()) {
      std::fprintf(LogStream, "\n");
      std::fflush(LogStream);
    }
    DrawBoard();
  }
  SetMode(ThinkPending);
}

// Whether a word has the shape of a move in coordinates (e2e4, e7e8q,
// e2-e4) or in SAN (Nf3, exd5, O-O, e8=Q+), legal or not. Under the engine
// protocol such a word is answered as an illegal move, so that the front end
// takes it back; any other word is an unknown command.
bool LooksLikeMove(const char* word) {
  char clean[16];
  int n = 0;
  for (const char* p = word; *p && !IsBlank(*p); ++p) {
    if (std::strchr("x+#=!?-", *p) && !(*p == '-' && (p[1] == 'O' || p[1] == 'o' || p[1] == '0'))) continue;
    if (n == 15) return false;
    clean[n++] = *p;
  }
  clean[n] = '\0';
  for (const char* castling : {"O-O", "O-O-O", "o-o", "o-o-o", "0-0", "0-0-0"})
    if (std::strcmp(clean, castling) == 0) return true;
  const char* p = clean;
  if (std::strchr("KQRBNPkqrnp", *p) && *p) ++p;  // a lower-case b is the b-file, below
  auto file = [](char c) { return c >= 'a' && c <= 'h'; };
  auto rank = [](char c) { return c >= '1' && c <= '8'; };
  const char* end = clean + n;
  if (end > p && std::strchr("QRBNqrbn", end[-1]) && end - p >= 3) --end;  // a promotion letter
  const int squares = static_cast<int>(end - p);
  if (squares < 2 || squares > 4) return false;
  if (!file(end[-2]) || !rank(end[-1])) return false;
  for (const char* q = p; q < end - 2; ++q)
    if (!file(*q) && !rank(*q)) return false;
  return true;
}

// A line that is no command: a move, or under the engine protocol an
// unknown command. An empty line says nothing to a front end.
void PlayOrRefuse() {
  if (IsSet(EngineMode) && !LooksLikeMove(CmdWord)) {
    if (*CmdWord) {
      std::printf("Error (unknown command): %.*s\n", static_cast<int>(SkipWord(CmdWord) - CmdWord), CmdWord);
      std::fflush(stdout);
    }
    return;
  }
  PlayUserMove();
}

}  // namespace

void DispatchLine() {
  if (InputLineTooLong) {
    InputLineTooLong = false;
    std::printf("Error (line too long): a line of more than %d characters was ignored\n", InputLineSize - 1);
    std::fflush(stdout);
    return;
  }
  CutIntoWords();
  for (const CommandRow* row = CommandTable; row->name; ++row) {
    if (SameWord(CmdWord, row->name)) {
      row->handler();
      return;
    }
  }
  PlayOrRefuse();
}
