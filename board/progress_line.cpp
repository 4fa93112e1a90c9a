#include "board/progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/engine_state.h"

namespace {

// The terminal's height in rows; 0 when it is unknown or too small to give
// up a row, or when the terminal cannot place its cursor.
int PinnableRows() {
  const char* term = std::getenv("TERM");
  if (!term || !*term || std::strcmp(term, "dumb") == 0) return 0;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row < 4) return 0;
  return size.ws_row;
}

}  // namespace

ProgressLine::ProgressLine(Place place)
    : place_(place), shown_(!IsSet(EngineMode) && isatty(STDOUT_FILENO) == 1) {
  if (shown_ && place_ == Place::BottomRow) shown_ = PinnableRows() > 0;
}

bool ProgressLine::Due() const {
  return shown_ && (last_ == std::chrono::steady_clock::time_point{} ||
                    std::chrono::steady_clock::now() - last_ >= std::chrono::seconds(1));
}

// The scrolling region becomes every row but the last; the cursor stays on
// the text it was on. The newline first makes room when the cursor is on
// the bottom row, which leaves the region.
void ProgressLine::Pin() {
  rows_ = PinnableRows();
  if (rows_ == 0) return;
  std::printf("\n\0337\033[1;%dr\0338\033[1A", rows_ - 1);
}

// The whole screen scrolls again and the bottom row is blanked; the cursor
// goes back to where the text left it.
void ProgressLine::Unpin() {
  std::printf("\0337\033[r\033[%d;1H\033[K\0338", rows_);
  rows_ = 0;
}

void ProgressLine::Draw(const char* format, ...) {
  if (!shown_) return;
  char text[160];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  const std::size_t length = n < 0 ? 0 : (static_cast<std::size_t>(n) < sizeof text ? n : sizeof text - 1);
  if (place_ == Place::InPlace) {
    // Blanks pad out a longer text drawn before; the carriage return leaves
    // the cursor where the job's next output line begins.
    std::printf("\r%s%*s\r", text, width_ > length ? static_cast<int>(width_ - length) : 0, "");
    if (length > width_) width_ = length;
  } else {
    if (rows_ == 0) Pin();
    if (rows_ == 0) return;
    std::printf("\0337\033[%d;1H%s\033[K\0338", rows_, text);
  }
  std::fflush(stdout);
  drawn_ = true;
  last_ = std::chrono::steady_clock::now();
}

void ProgressLine::Erase() {
  if (!drawn_) return;
  if (place_ == Place::InPlace)
    std::printf("\r%*s\r", static_cast<int>(width_), "");
  else if (rows_ > 0)
    Unpin();
  std::fflush(stdout);
  drawn_ = false;
  width_ = 0;
}
