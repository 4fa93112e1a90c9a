#include "frontend/strength_setting.h"

#include <cstdio>

#include "search/hash_size_commands.h"
#include "search/strength.h"

bool ReadStrengthElo(const char* text, int* elo) {
  long long value = 0;
  if (!ParseWholeNumber(text, &value) || value < StrengthFloor || value > StrengthTop()) return false;
  *elo = static_cast<int>(value);
  return true;
}

// The top level is what the program plays without one, so it is no level
// at all: full strength then plays exactly as it always has.
void ApplyStrength(int elo) { SetStrength(elo >= StrengthTop() ? 0 : elo); }

void PrintStrength() {
  if (StrengthElo == 0) std::printf("Playing at full strength (about %d Elo)\n", StrengthTop());
  else std::printf("Playing at %d Elo\n", StrengthElo);
}
