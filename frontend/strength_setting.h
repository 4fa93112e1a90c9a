// The playing level as the front ends set it: the prompt's strength
// command, the command line's --elo, the xboard option Elo and the UCI
// options UCI_LimitStrength and UCI_Elo all come here.
#pragma once

// Reads an Elo for a level: a whole number from StrengthFloor to
// StrengthTop(), nothing else on the text.
bool ReadStrengthElo(const char* text, int* elo);

// Plays at `elo`; the top of the range is full strength, as is 0.
void ApplyStrength(int elo);

// What the program plays at, for a person: "Playing at 1400 Elo".
void PrintStrength();
