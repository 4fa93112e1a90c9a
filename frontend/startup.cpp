#include "frontend/startup.h"

#include "frontend/input.h"

void SizeHashTables(long long, long long) {}

void InitialiseAll() {
  InstallInterruptHandler();
  StartReader();
}

void ReleaseResources() {}
