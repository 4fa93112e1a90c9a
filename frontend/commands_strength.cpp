// strength ELO | off: the playing level at the prompt (and from a front
// end's console); xboard's option command, through which a front end sets
// the options the engine announced (feature option=...).
#include <cstdio>
#include <cstring>

#include "board/engine_state.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "frontend/strength_setting.h"
#include "search/strength.h"

void StrengthCommand() {
  const bool engine = IsSet(EngineMode);
  int elo = 0;
  if (*CmdArg == '\0') {
    if (!engine) PrintStrength();
    return;
  }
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

// option NAME=VALUE. Elo is the one option announced: its top value is
// full strength, the default.
void OptionCommand() {
  const char* equals = std::strchr(CmdArg, '=');
  const std::size_t nameLength = equals ? static_cast<std::size_t>(equals - CmdArg) : std::strlen(CmdArg);
  if (nameLength == 3 && std::strncmp(CmdArg, "Elo", 3) == 0) {
    int elo = 0;
    if (equals && ReadStrengthElo(equals + 1, &elo)) {
      ApplyStrength(elo);
      return;
    }
    std::printf("Error (Elo must be a whole number from %d to %d): option %s\n", StrengthFloor, StrengthTop(),
                CmdArg);
  } else {
    std::printf("Error (unknown option): option %s\n", CmdArg);
  }
  std::fflush(stdout);
}
