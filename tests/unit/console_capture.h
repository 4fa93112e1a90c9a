// What the program prints, captured for comparison: standard output alone,
// or standard output and a game log file side by side, and the output of a
// line typed at the prompt.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "board/engine_state.h"
#include "frontend/dispatch.h"
#include "frontend/input.h"

// Runs `action` and returns what it printed on standard output.
template <typename Action>
std::string Printed(Action action) {
  testing::internal::CaptureStdout();
  action();
  return testing::internal::GetCapturedStdout();
}

struct ScreenAndLog {
  std::string screen, log;
};

// Runs `action` with LogStream on a temporary file, as after the name
// command, and returns what went to the screen and what went to the log.
template <typename Action>
ScreenAndLog PrintedWithLogFile(Action action) {
  ScreenAndLog out;
  std::FILE* log = std::tmpfile();
  if (!log) {
    ADD_FAILURE() << "no temporary file";
    return out;
  }
  LogStream = log;
  out.screen = Printed(action);
  LogStream = stdout;
  std::rewind(log);
  for (int c; (c = std::fgetc(log)) != EOF;) out.log += static_cast<char>(c);
  std::fclose(log);
  return out;
}

// Dispatches `line` as if typed at the prompt.
inline void Dispatch(const char* line) {
  std::snprintf(InputLine, InputLineSize, "%s\n", line);
  DispatchLine();
}

// The same, returning what it printed on standard output.
inline std::string TypeLine(const char* line) {
  return Printed([line] { Dispatch(line); });
}
