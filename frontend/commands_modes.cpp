// Commands that only set or clear a bit of ModeFlags.
#include "board/engine_state.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "frontend/settings.h"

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

// Analysis runs through the main loop: with ForceMode the engine never moves,
// with PonderOn it searches the position after every line and with
// ShowThinking it prints what it finds. exit puts back every bit as it was.
void AnalyzeCommand() {
  if (IsSet(AnalyzeMode)) return;
  SavedModeFlags = ModeFlags.load(std::memory_order_relaxed);
  SetMode(AnalyzeMode | ShowThinking | ForceMode | PonderOn);
}

void ExitCommand() {
  if (IsSet(AnalyzeMode))
    ModeFlags.store(SavedModeFlags, std::memory_order_relaxed);
  else
    SetMode(QuitPending);
}

void ActivateCommand() { ClearMode(TimeUp | GameOver); }
