// option NAME=VALUE: how xboard sets the options the engine announced with
// feature option= (commands_protocol.cpp): the search style, and the
// playing level, whose top value is full strength.
#include <cstdio>
#include <cstring>

#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "frontend/strength_setting.h"
#include "search/strength.h"

namespace {

bool NameIs(const char* text, std::size_t length, const char* name) {
  return length == std::strlen(name) && std::strncmp(text, name, length) == 0;
}

}  // namespace

void OptionCommand() {
  const char* equals = std::strchr(CmdArg, '=');
  const std::size_t nameLength = equals ? static_cast<std::size_t>(equals - CmdArg) : std::strlen(CmdArg);
  const char* value = equals ? equals + 1 : "";
  int elo = 0;
  if (NameIs(CmdArg, nameLength, "Style")) {
    if (!SelectSearchStyle(value)) std::printf("Error (bad value): option %s\n", CmdArg);
  } else if (NameIs(CmdArg, nameLength, "Elo")) {
    if (equals && ReadStrengthElo(value, &elo)) ApplyStrength(elo);
    else
      std::printf("Error (Elo must be a whole number from %d to %d): option %s\n", StrengthFloor, StrengthTop(), CmdArg);
  } else {
    std::printf("Error (unknown option): %s\n", CmdArg);
  }
  std::fflush(stdout);
}
