// strength ELO | off: the playing level at the prompt (and from a front
// end's console).
#include <cstdio>
#include <cstring>

#include "board/engine_state.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "frontend/strength_setting.h"
#include "search/strength.h"

// Sets the level from the argument, or shows it when there is none; under the engine protocol only
// a refused value gets an answer here.
void StrengthCommand() {
  const bool engine = IsSet(EngineMode);
  int elo = 0;
  if (*CmdArg == '\0') {
    if (!engine) PrintStrength();
    return;
  }
  // CmdArg runs to the end of the line, so the word must stand alone: "off 5" fails this match and
  // is tried as a number.
  if (std::strcmp(CmdArg, "off") == 0) {
    ApplyStrength(0);
  } else if (ReadStrengthElo(CmdArg, &elo)) {
    ApplyStrength(elo);
  } else {
    if (engine)
      std::printf("Error (strength must be off or a whole number from %d to %d): strength %s\n", StrengthFloor,
                  StrengthTop(), CmdArg);
    else
      std::printf("Strength must be off or a whole number from %d to %d\n", StrengthFloor, StrengthTop());
    std::fflush(stdout);
    return;
  }
  if (!engine) PrintStrength();
  std::fflush(stdout);
}
