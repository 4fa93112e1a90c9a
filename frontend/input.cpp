#include "frontend/input.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "board/engine_state.h"
#include "board/job_interrupt.h"
#include "frontend/line_editor.h"

namespace {

// The first line was read before the reader started (ReadFirstLineEarly).
bool FirstLineHeld = false;

// Reads the rest of a line that did not fit, up to its line break.
void DropRestOfLine() {
  for (int c; (c = std::getc(stdin)) != EOF && c != '\n';) {
  }
}

// Reads one line. A line too long for InputLine is read to its end and
// dropped whole (InputLineTooLong), so that no part of it is ever taken for
// a command of its own. The end of the input is read as the command quit,
// so a closed input ends the program instead of leaving it spinning on empty
// lines.
void ReadOneLine() {
  InputLineTooLong = false;
  for (;;) {
    if (std::fgets(InputLine, InputLineSize, stdin)) {
      const std::size_t length = std::strlen(InputLine);
      if (length + 1 == static_cast<std::size_t>(InputLineSize) && InputLine[length - 1] != '\n') {
        DropRestOfLine();
        InputLine[0] = '\0';
        InputLineTooLong = true;
      }
      return;
    }
    if (std::ferror(stdin) && errno == EINTR) {  // an interrupt is not the end of input
      std::clearerr(stdin);
      continue;
    }
    std::strcpy(InputLine, "quit\n");
    InputEnded.store(true, std::memory_order_relaxed);
    return;
  }
}

// Writes the prompt (not in engine mode) and reads one line, or hands over
// the one read early; at a terminal the line editor does both.
void ReadLineWithPrompt(const char* prompt) {
  if (!IsSet(EngineMode) && LineEditorActive() && !FirstLineHeld) {
    const char* line = ReadEditedLine(prompt);
    InputLineTooLong = line && std::strlen(line) >= static_cast<std::size_t>(InputLineSize);
    if (InputLineTooLong) InputLine[0] = '\0';
    else std::snprintf(InputLine, InputLineSize, "%s", line ? line : "quit\n");
    return;
  }
  if (!IsSet(EngineMode)) {
    std::fputs(prompt, stdout);
    std::fflush(stdout);
  }
  if (FirstLineHeld) {
    FirstLineHeld = false;
    return;
  }
  ReadOneLine();
}

void ReaderLoop() {
  char prompt[128] = {};
  while (!IsSet(QuitPending)) {
    if (!IsSet(EngineMode))
      std::snprintf(prompt, sizeof prompt, "%s (%d) : ", PromptSide == White ? "White" : "Black",
                    (PromptMoveBase + 1) / 2 + 1);
    {
      std::lock_guard<std::mutex> lock(InputMutex);
      ReadLineWithPrompt(prompt);
      // Release: whoever sees the 1 without taking the mutex sees the line too.
      InputReady.store(1, std::memory_order_release);
      InputArrived.notify_one();
    }
    std::unique_lock<std::mutex> lock(ConsumeMutex);
    InputConsumed.wait(lock, [] { return InputReady.load(std::memory_order_relaxed) == 0; });
  }
}

}  // namespace

void ReadFirstLineEarly() {
  ReadOneLine();
  FirstLineHeld = true;
}

void StartReader() { ReaderThread = new std::thread(ReaderLoop); }

void WaitForLine() {
  if (InputReady.load(std::memory_order_acquire) == 1) return;
  std::unique_lock<std::mutex> lock(InputMutex);
  InputArrived.wait(lock, [] { return InputReady.load(std::memory_order_relaxed) == 1; });
}

void ReleaseLine() {
  {
    std::lock_guard<std::mutex> lock(InputMutex);
    InputReady.store(0, std::memory_order_relaxed);
  }
  std::lock_guard<std::mutex> lock(ConsumeMutex);
  InputConsumed.notify_one();
}

void JoinReader() {
  if (ReaderThread && ReaderThread->joinable()) ReaderThread->join();
}

// A running search stops and plays its best move; a long job run for a
// person stops at its next safe point (board/job_interrupt.h).
void InterruptHandler(int) {
  SetMode(TimeUp);
  if (!IsSet(EngineMode)) InterruptCount.fetch_add(1, std::memory_order_relaxed);
}

void InstallInterruptHandler() {
  struct sigaction action {};
  action.sa_handler = InterruptHandler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // a read interrupted by ^C goes on
  sigaction(SIGINT, &action, nullptr);
}
