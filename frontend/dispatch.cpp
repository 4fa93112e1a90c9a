#include "frontend/dispatch.h"

#include <cctype>
#include <cstdio>

#include "frontend/input.h"

namespace {

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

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

void PlayUserMove() {
  std::printf("Illegal move: %s\n", CmdWord);
  std::fflush(stdout);
}

}  // namespace

bool SameWord(const char* text, const char* word) {
  for (;; ++text, ++word) {
    if (*text == '\0' && *word == '\0') return true;
    if (*text == '\0') return IsBlank(*word);
    if (*word == '\0') return IsBlank(*text);
    if (IsBlank(*text)) return IsBlank(*word);
    if (IsBlank(*word)) return false;
    if (*text != *word) return false;
  }
}

void DispatchLine() {
  CutIntoWords();
  for (const CommandRow* row = CommandTable; row->name; ++row) {
    if (SameWord(CmdWord, row->name)) {
      row->handler();
      return;
    }
  }
  PlayUserMove();
}
