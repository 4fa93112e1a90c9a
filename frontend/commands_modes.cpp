// Commands that only set or clear a bit of ModeFlags.
#include "board/engine_state.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"

void DoNothingCommand() {}

void QuitCommand() { SetMode(QuitPending); }

// force and manual: the engine records moves but never replies.
void ForceCommand() { SetMode(ForceMode); }

void PostCommand() { SetMode(ShowThinking); }

void NoPostCommand() { ClearMode(ShowThinking); }

void HardCommand() { SetMode(PonderOn); }

void EasyCommand() { ClearMode(PonderOn); }

void XboardCommand() {
  if (SameWord(CmdArg, "off"))
    ClearMode(EngineMode);
  else
    SetMode(EngineMode);
}
