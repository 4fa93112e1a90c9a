// One row of the table of playing levels: the settings that make the
// program play at a given Elo.
#pragma once

struct StrengthRow {
  int elo;
  // Nodes per move once the first iteration is done; 0 = no limit (the
  // clock alone ends the search, as at full strength).
  long nodes;
  int width;        // how many of the best root moves are candidates
  int temperature;  // centipawns: a move that many worse is e times less likely
  int maxLoss;      // centipawns: a candidate further below the best is never played
};
