// A status line for a long job on a terminal: "Games read: 812 (37%)",
// redrawn at most once a second and erased when the job ends. When standard
// output is no terminal (a file, a pipe, a graphical front end) it prints
// nothing at all.
//
// A job that prints nothing while it runs (compiling a book) has the line
// in place under the cursor. A job whose own output scrolls past (solving a
// suite: boards, moves, thinking) has it pinned to the terminal's bottom
// row, below a scrolling region that holds everything else, the way apt
// shows its progress; the region is given back to the whole screen when
// the line is erased. Where the terminal's size is unknown, or the terminal
// cannot move its cursor ("dumb"), a pinned line is not shown.
#pragma once

#include <chrono>
#include <cstddef>

class ProgressLine {
 public:
  enum class Place { InPlace, BottomRow };

  explicit ProgressLine(Place place = Place::InPlace);
  ~ProgressLine() { Erase(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Whether the line is shown at all: standard output is a terminal.
  bool Shown() const { return shown_; }
  // Whether a second has passed since the line was last drawn (at once for
  // the first drawing); false when the line is not shown.
  bool Due() const;
  // Draws the text (a printf format) over the line; in place the cursor is
  // left at its start, at the bottom row it goes back where it was.
  void Draw(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Blanks the line (and gives the bottom row back to the scrolling text).
  void Erase();

 private:
  void Pin();
  void Unpin();

  Place place_;
  bool shown_;
  bool drawn_ = false;
  int rows_ = 0;  // the terminal's height while the bottom row is held
  std::size_t width_ = 0;
  std::chrono::steady_clock::time_point last_{};
};
