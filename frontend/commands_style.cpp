// style: which search thinks, classic or modern, at the prompt and from a
// front end.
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
