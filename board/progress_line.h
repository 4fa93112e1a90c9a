// A status line for a long job on a terminal: "Games read: 812 (37%)" shown
// in place under the cursor, redrawn at most once a second and erased when
// the job ends. When standard output is no terminal (a file, a pipe, a
// graphical front end) it prints nothing at all.
#pragma once

#include <chrono>
#include <cstddef>

class ProgressLine {
 public:
  ProgressLine();
  ~ProgressLine() { Erase(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Whether the line is shown at all: standard output is a terminal.
  bool Shown() const { return shown_; }
  // Whether a second has passed since the line was last drawn (at once for
  // the first drawing); false when the line is not shown.
  bool Due() const;
  // Draws the text (a printf format) over the line, cursor left at its start.
  void Draw(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Blanks the line, cursor left at its start.
  void Erase();

 private:
  bool shown_;
  bool drawn_ = false;
  std::size_t width_ = 0;
  std::chrono::steady_clock::time_point last_{};
};
