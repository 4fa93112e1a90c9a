// Answers to the small requests of the xboard protocol and information
// commands.
#include <cstdio>

#include "board/engine_state.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "frontend/options.h"
#include "frontend/settings.h"
#include "search/search_style.h"
#include "search/strength.h"

// The features that tell the front end what this engine does: colors=0 so
// that it never uses the white and black commands, which would reset the
// game record; memory=1 so that it sends its hash size; nps=0 since the
// clock always runs on wall time; debug=1 for the lines that start with #;
// smp=1 so that it sends the cores it may use. The option Elo sets the
// playing level; its top, the default, is full strength.
// done=0 first holds the front end's timeout open until the list is complete.
void ProtoverCommand() {
  if (!IsSet(EngineMode)) return;
  std::printf("feature done=0\n");
  std::printf("feature setboard=1 analyze=1 ping=1 draw=0 sigint=0 smp=1 colors=0 memory=1 nps=0 debug=1\n");
  std::printf("feature variants=\"normal\" myname=\"%s %s\"\n", ProgramTitle, ProgramVersion);
  std::printf("feature option=\"Style -combo %sclassic /// %smodern\"\n", ActiveStyle == SearchStyle::Classic ? "*" : "",
              ActiveStyle == SearchStyle::Modern ? "*" : "");
  std::printf("feature option=\"Elo -spin %d %d %d\"\n", StrengthElo ? StrengthElo : StrengthTop(), StrengthFloor,
              StrengthTop());
  std::printf("feature done=1\n");
  if (!PendingTellUser.empty()) std::printf("telluser %s\n", PendingTellUser.c_str());
  PendingTellUser.clear();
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
