#include "frontend/startup.h"

#include "board/keys.h"
#include "board/setup.h"
#include "board/tables.h"
#include "frontend/input.h"
#include "search/hash_size_commands.h"
#include "search/transposition.h"

void SizeHashTables(long long slots, long long megabytes) {
  HashSize = 0;
  if (slots != 0) SetHashSize(slots);
  if (megabytes > 0) SizeTableToMegabytes(megabytes);
}

// The order matters: the first NewGame runs before the random keys exist
// and computes both keys as zero, so the keys are computed again at the end.
void InitialiseEngine() {
  InitialiseTables();
  NewGame();
  FillKeys();
  AllocateHashTables();
  ComputeKeys();
}

void InitialiseAll() {
  InitialiseEngine();
  StartReader();
}

void ReleaseResources() { FreeHashTables(); }
