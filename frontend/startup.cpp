#include "frontend/startup.h"

#include "frontend/input.h"
#include "search/hash_size_commands.h"
#include "search/transposition.h"

void SizeHashTables(long long slots, long long megabytes) {
  HashSize = 0;
  if (slots != 0) SetHashSize(slots);
  if (megabytes > 0) SetHashSize(SlotsForMegabytes(megabytes));
}

void InitialiseAll() {
  InstallInterruptHandler();
  AllocateHashTables();
  StartReader();
}

void ReleaseResources() { FreeHashTables(); }
