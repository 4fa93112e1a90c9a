// style: which search thinks, classic or modern, at the prompt and from a
// front end; and the xboard protocol's option command, through which
// xboard sets the options the engine announced with feature option=.
#include <cstdio>
#include <cstring>

#include "board/engine_state.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "search/search_style.h"
#include "search/transposition.h"

namespace {

const char* StyleName(SearchStyle s) { return s == SearchStyle::Modern ? "modern" : "classic"; }

}  // namespace

bool SelectSearchStyle(const char* name) {
  SearchStyle style;
  if (std::strcmp(name, "classic") == 0) style = SearchStyle::Classic;
  else if (std::strcmp(name, "modern") == 0) style = SearchStyle::Modern;
  else return false;
  // The two searches store different things in the table: each starts
  // from an empty one, so that the classic trees are always the classic
  // trees.
  if (style != ActiveStyle) ClearTransTables();
  ActiveStyle = style;
  return true;
}

// Without a word the style in use is shown.
void StyleCommand() {
  const bool engine = IsSet(EngineMode);
  if (*CmdArg == '\0') {
    if (!engine) std::printf("Search style: %s\n", StyleName(ActiveStyle));
    return;
  }
  if (!SelectSearchStyle(CmdArg)) {
    if (engine) std::printf("Error (unknown style): %s\n", CmdArg);
    else std::printf("Style must be classic or modern\n");
    std::fflush(stdout);
    return;
  }
  if (!engine) std::printf("Search style: %s\n", StyleName(ActiveStyle));
}

// option NAME=VALUE, as xboard sends it for an announced option.
void OptionCommand() {
  const char* equals = std::strchr(CmdArg, '=');
  const std::size_t nameLength = equals ? static_cast<std::size_t>(equals - CmdArg) : std::strlen(CmdArg);
  const char* value = equals ? equals + 1 : "";
  if (nameLength == 5 && std::strncmp(CmdArg, "Style", 5) == 0) {
    if (!SelectSearchStyle(value)) std::printf("Error (bad value): option %s\n", CmdArg);
  } else {
    std::printf("Error (unknown option): %s\n", CmdArg);
  }
  std::fflush(stdout);
}
