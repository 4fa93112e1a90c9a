#include "board/progress_line.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>

#include "board/engine_state.h"

ProgressLine::ProgressLine() : shown_(!IsSet(EngineMode) && isatty(STDOUT_FILENO) == 1) {}

bool ProgressLine::Due() const {
  return shown_ && (!drawn_ || std::chrono::steady_clock::now() - last_ >= std::chrono::seconds(1));
}

void ProgressLine::Draw(const char* format, ...) {
  if (!shown_) return;
  char text[160];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  const std::size_t length = n < 0 ? 0 : (static_cast<std::size_t>(n) < sizeof text ? n : sizeof text - 1);
  // Blanks pad out a longer text drawn before; the carriage return leaves
  // the cursor where the job's next output line begins.
  std::printf("\r%s%*s\r", text, width_ > length ? static_cast<int>(width_ - length) : 0, "");
  std::fflush(stdout);
  if (length > width_) width_ = length;
  drawn_ = true;
  last_ = std::chrono::steady_clock::now();
}

void ProgressLine::Erase() {
  if (!drawn_) return;
  std::printf("\r%*s\r", static_cast<int>(width_), "");
  std::fflush(stdout);
  drawn_ = false;
  width_ = 0;
}
