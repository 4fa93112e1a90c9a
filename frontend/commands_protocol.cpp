// Answers to the small requests of the xboard protocol and information
// commands.
#include <cstdio>

#include "board/engine_state.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "frontend/options.h"

void ProtoverCommand() {
  if (!IsSet(EngineMode)) return;
  std::printf(
      "feature setboard=1 analyze=1 ping=1 draw=0 sigint=0 smp=1 variants=\"normal\" myname=\"%s %s\" done=1\n",
      ProgramTitle, ProgramVersion);
  std::fflush(stdout);
}

void PingCommand() {
  std::printf("pong %s\n", CmdArg);
  std::fflush(stdout);
}

void EditCommand() {
  if (!IsSet(EngineMode)) return;
  std::printf("tellusererror command 'edit' not implemented\n");
  std::fflush(stdout);
}

void VersionCommand() {
  if (!IsSet(EngineMode)) PrintVersionLine();
}

void UsageCommand() { PrintUsage(); }
