// The reply to uci and the options a GUI may set. Each option is a row of
// one table: its name, its kind, its range and what setting it does, so
// that the list the GUI is shown and what setoption accepts never differ.
#include <cstdint>
#include <cstdio>
#include <string>

#include "board/engine_state.h"
#include "book/polyglot_book.h"
#include "frontend/commands.h"
#include "frontend/strength_setting.h"
#include "frontend/uci.h"
#include "search/hash_size_commands.h"
#include "search/search_limits.h"
#include "search/search_style.h"
#include "search/strength.h"
#include "search/threads.h"
#include "search/transposition.h"

namespace {

enum class OptionKind { Spin, Check, Button, String, Combo };

// What a setting hands over: a spin's or check's number (a check 0 or 1),
// a string's text.
struct OptionValue {
  long long number = 0;
  std::string text;
};

struct UciOption {
  const char* name;
  OptionKind kind;
  long long defaultValue;  // a check's default is 0 or 1; a string's is empty
  long long min, max;
  void (*apply)(const OptionValue& value);
  const char* const* choices = nullptr;  // a combo's values, ending in nullptr
  const char* (*current)() = nullptr;    // a combo's default: the value in use when uci is answered
};

void SetHash(const OptionValue& value) {
  // The largest table that fits in the request (a request beyond the
  // largest table gets the largest); the info line says what it became.
  SizeTableToMegabytes(value.number);
  AllocateHashTables();  // new tables start empty
  UciLine("info string Hash: %u entries, %llu KB", static_cast<unsigned>(HashSize),
          static_cast<unsigned long long>(std::uint64_t{HashSize} * 2 * sizeof(HashEntry) >> 10));
}

void ClearHash(const OptionValue&) {
  ClearTransTables();
  ClearPawnTables();
}

void SetPonder(const OptionValue& value) { UciSettings.ponder = value.number != 0; }
void SetOwnBook(const OptionValue& value) { UciSettings.ownBook = value.number != 0; }
void SetMultiPv(const OptionValue& value) { UciSettings.multiPv = static_cast<int>(value.number); }
void SetThreads(const OptionValue& value) { SetSearchThreads(static_cast<int>(value.number)); }

// The level applies only while UCI_LimitStrength is on, at UCI_Elo (the
// top of the range, which is full strength, until that is set).
// The GUI learns what the pair of options amounts to.
void ApplyUciStrength() {
  ApplyStrength(UciSettings.limitStrength && UciSettings.elo != 0 ? UciSettings.elo : 0);
  if (StrengthElo == 0) UciLine("info string Playing at full strength");
  else UciLine("info string Playing at %d Elo", StrengthElo);
}
void SetLimitStrength(const OptionValue& value) {
  UciSettings.limitStrength = value.number != 0;
  ApplyUciStrength();
}
void SetElo(const OptionValue& value) {
  UciSettings.elo = static_cast<int>(value.number);
  ApplyUciStrength();
}

// A Polyglot book (.bin) to play from; empty (the GUIs write <empty>) for
// book.dat. A book that cannot be used leaves the one before in place.
void SetBookFile(const OptionValue& value) {
  const std::string path = value.text == "<empty>" ? "" : value.text;
  if (SelectBookFile(path.c_str()) != PolyglotOpened)
    UciLine("info string BookFile: cannot use %s; the book stays as it was", path.c_str());
}

void SetStyle(const OptionValue& value) { SelectSearchStyle(value.text.c_str()); }
const char* CurrentStyle() { return ActiveStyle == SearchStyle::Modern ? "modern" : "classic"; }
constexpr const char* StyleChoices[] = {"classic", "modern", nullptr};

const UciOption Options[] = {
    {"Hash", OptionKind::Spin, 16, 1, 65536, SetHash},
    {"Clear Hash", OptionKind::Button, 0, 0, 0, ClearHash},
    {"Ponder", OptionKind::Check, 0, 0, 1, SetPonder},
    {"OwnBook", OptionKind::Check, 1, 0, 1, SetOwnBook},
    {"MultiPV", OptionKind::Spin, 1, 1, MaxMultiPv, SetMultiPv},
    {"Threads", OptionKind::Spin, 1, 1, MaxSearchThreads, SetThreads},
    {"BookFile", OptionKind::String, 0, 0, 0, SetBookFile},
    {"UCI_LimitStrength", OptionKind::Check, 0, 0, 1, SetLimitStrength},
    {"UCI_Elo", OptionKind::Spin, StrengthTop(), StrengthFloor, StrengthTop(), SetElo},
    {"Style", OptionKind::Combo, 0, 0, 0, SetStyle, StyleChoices, CurrentStyle},
};

void PrintOption(const UciOption& o) {
  switch (o.kind) {
    case OptionKind::Spin:
      UciLine("option name %s type spin default %lld min %lld max %lld", o.name, o.defaultValue, o.min,
              o.max);
      break;
    case OptionKind::Check:
      UciLine("option name %s type check default %s", o.name, o.defaultValue ? "true" : "false");
      break;
    case OptionKind::Button:
      UciLine("option name %s type button", o.name);
      break;
    case OptionKind::String:
      UciLine("option name %s type string default <empty>", o.name);
      break;
    case OptionKind::Combo: {
      std::string line = std::string("option name ") + o.name + " type combo default " + o.current();
      for (const char* const* c = o.choices; *c; ++c) line += std::string(" var ") + *c;
      UciLine("%s", line.c_str());
      break;
    }
  }
}

// The value text as the option's value, or false with the reason told.
bool ReadValue(const UciOption& o, const std::string& text, OptionValue* value) {
  value->text = text;
  switch (o.kind) {
    case OptionKind::Button:
    case OptionKind::String:
      return true;
    case OptionKind::Combo:
      for (const char* const* c = o.choices; *c; ++c)
        if (SameTextAnyCase(text, *c)) {
          value->text = *c;
          return true;
        }
      UciLine("info string Option %s takes one of its values, not \"%s\"", o.name, text.c_str());
      return false;
    case OptionKind::Check:
      if (SameTextAnyCase(text, "true")) value->number = 1;
      else if (SameTextAnyCase(text, "false")) value->number = 0;
      else {
        UciLine("info string Option %s takes true or false, not \"%s\"", o.name, text.c_str());
        return false;
      }
      return true;
    case OptionKind::Spin:
      if (!ParseWholeNumber(text.c_str(), &value->number) || value->number < o.min || value->number > o.max) {
        UciLine("info string Option %s takes a whole number from %lld to %lld, not \"%s\"", o.name, o.min, o.max,
                text.c_str());
        return false;
      }
      return true;
  }
  return false;
}

}  // namespace

void PrintUciIdentity() {
  UciLine("id name tarvokchess %s", ProgramVersion);
  UciLine("id author the Tarvok Chess developers");
  for (const UciOption& o : Options) PrintOption(o);
  UciLine("uciok");
}

// Option names may hold blanks ("Clear Hash"), so the name is every word
// between "name" and "value", and the value everything after "value".
void SetOptionCommand(const std::string& line) {
  const UciWords words = SplitUciWords(line);
  std::size_t nameAt = 1;
  if (words.size() < 3 || words[nameAt] != "name") {
    UciLine("info string setoption needs: setoption name NAME [value VALUE]");
    return;
  }
  std::size_t valueAt = nameAt + 1;
  while (valueAt < words.size() && words[valueAt] != "value") ++valueAt;
  std::string name, value;
  for (std::size_t i = nameAt + 1; i < valueAt; ++i) name += (name.empty() ? "" : " ") + words[i];
  for (std::size_t i = valueAt + 1; i < words.size(); ++i) value += (value.empty() ? "" : " ") + words[i];

  for (const UciOption& o : Options) {
    if (!SameTextAnyCase(name, o.name)) continue;
    if (o.kind != OptionKind::Button && o.kind != OptionKind::String && valueAt >= words.size()) {
      UciLine("info string Option %s needs a value", o.name);
      return;
    }
    OptionValue v;
    if (ReadValue(o, value, &v)) o.apply(v);
    return;
  }
  UciLine("info string Unknown option: %s", name.c_str());
}
