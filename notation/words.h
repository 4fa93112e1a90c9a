// Matching the words of a command line: the front end's command table and
// the tools' subcommands read words the same way.
#pragma once

#include <cctype>

inline bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Compares two texts up to the end of their first words, case-sensitively:
// "hash" matches "hash on" and "hash" but neither "hashsize" nor "Hash".
inline bool SameWord(const char* text, const char* word) {
  for (;; ++text, ++word) {
    if (*text == '\0' && *word == '\0') return true;
    if (*text == '\0') return IsBlank(*word);
    if (*word == '\0') return IsBlank(*text);
    if (IsBlank(*text)) return IsBlank(*word);
    if (IsBlank(*word)) return false;
    if (*text != *word) return false;
  }
}
