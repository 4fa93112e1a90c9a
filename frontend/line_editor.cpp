#include "frontend/line_editor.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "board/engine_state.h"

#if TARVOK_HAVE_LIBEDIT

#include <histedit.h>
#include <termios.h>

#include "frontend/dispatch.h"

namespace {

EditLine* Editor = nullptr;
History* Lines = nullptr;
HistEvent Event;
std::string HistoryPath;
char Prompt[128];

char* CurrentPrompt(EditLine*) { return Prompt; }

bool IsCompletable(const char* name) { return name[0] != '.' && name[0] != '?'; }

// Tab on the first word of the line: a word that begins one command only is
// completed with a blank after it; one that begins several is extended as
// far as they agree, and when it cannot be extended the candidates are
// listed under the line. Anywhere else, or without a candidate, a beep.
unsigned char CompleteCommand(EditLine* editor, int) {
  const LineInfo* line = el_line(editor);
  const char* word = line->buffer;
  while (word < line->cursor && (*word == ' ' || *word == '\t')) ++word;
  for (const char* p = word; p < line->cursor; ++p)
    if (*p == ' ' || *p == '\t') return CC_ERROR;
  const std::size_t typed = static_cast<std::size_t>(line->cursor - word);
  const std::string prefix(word, typed);

  std::string common;
  int matches = 0;
  for (const CommandRow* row = CommandTable; row->name; ++row) {
    if (!IsCompletable(row->name) || std::strncmp(row->name, prefix.c_str(), typed) != 0) continue;
    if (matches++ == 0) {
      common = row->name;
    } else {
      std::size_t n = 0;
      while (n < common.size() && common[n] == row->name[n]) ++n;
      common.resize(n);
    }
  }
  if (matches == 0) return CC_ERROR;
  if (matches == 1) common += ' ';
  if (common.size() > typed) {
    el_insertstr(editor, common.c_str() + typed);
    return CC_REFRESH;
  }
  std::fputc('\n', stdout);
  for (const CommandRow* row = CommandTable; row->name; ++row)
    if (IsCompletable(row->name) && std::strncmp(row->name, prefix.c_str(), typed) == 0)
      std::printf("%s  ", row->name);
  std::fputc('\n', stdout);
  return CC_REDISPLAY;
}

// Keys as terminals send them, whatever the terminal description says: the
// arrows in both cursor modes, Home and End in their usual spellings.
void BindKeys() {
  const char* const bindings[][2] = {
      {"\\e[A", "ed-prev-history"},  {"\\eOA", "ed-prev-history"},  {"\\e[B", "ed-next-history"},
      {"\\eOB", "ed-next-history"},  {"\\e[C", "ed-next-char"},     {"\\eOC", "ed-next-char"},
      {"\\e[D", "ed-prev-char"},     {"\\eOD", "ed-prev-char"},     {"\\e[H", "ed-move-to-beg"},
      {"\\eOH", "ed-move-to-beg"},   {"\\e[1~", "ed-move-to-beg"},  {"\\e[F", "ed-move-to-end"},
      {"\\eOF", "ed-move-to-end"},   {"\\e[4~", "ed-move-to-end"},  {"\\e[3~", "ed-delete-next-char"},
      {"^W", "ed-delete-prev-word"}, {"^I", "tarvok-complete"},
  };
  for (const auto& binding : bindings) el_set(Editor, EL_BIND, binding[0], binding[1], nullptr);
}

bool StartEditor() {
  Editor = el_init("tarvokchess", stdin, stdout, stderr);
  if (!Editor) return false;
  Lines = history_init();
  if (Lines) {
    history(Lines, &Event, H_SETSIZE, HistoryLines);
    history(Lines, &Event, H_SETUNIQUE, 1);
    if (const char* home = std::getenv("HOME"); home && *home) {
      HistoryPath = std::string(home) + "/" + HistoryFileName;
      history(Lines, &Event, H_LOAD, HistoryPath.c_str());
    }
    el_set(Editor, EL_HIST, history, Lines);
  }
  el_set(Editor, EL_EDITOR, "emacs");
  el_set(Editor, EL_PROMPT, CurrentPrompt);
  el_set(Editor, EL_ADDFN, "tarvok-complete", "Complete a command name", CompleteCommand);
  BindKeys();
  el_source(Editor, nullptr);  // the user's own ~/.editrc has the last word
  return true;
}

// A line worth recalling is stored at once, so the history survives however
// the program ends. It is stored without its newline, as the lines read back
// from the file are, so that a line typed again is one entry, not two.
void Remember(const char* line) {
  if (!Lines) return;
  const char* p = line;
  while (*p == ' ' || *p == '\t' || *p == '\n') ++p;
  if (!*p) return;
  std::string text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  history(Lines, &Event, H_ENTER, text.c_str());
  if (!HistoryPath.empty()) history(Lines, &Event, H_SAVE, HistoryPath.c_str());
}

// The editor writes its prompt first and only then takes the terminal out of
// line mode, so keys typed the moment the prompt shows would meet the
// terminal's own line discipline: echoed twice, Ctrl-W erasing as the kernel
// sees words, Ctrl-A and Ctrl-E landing in the line as characters. Leaving
// line mode and echo before the editor starts closes that gap; the editor
// then sets its own mode and gives the terminal back as it found it.
class KeysForTheEditor {
 public:
  KeysForTheEditor() {
    int editing = 0;
    if (el_get(Editor, EL_EDITMODE, &editing) != 0 || !editing) return;
    if (tcgetattr(STDIN_FILENO, &cooked_) != 0 || !(cooked_.c_lflag & ICANON)) return;
    termios keys = cooked_;
    keys.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    held_ = tcsetattr(STDIN_FILENO, TCSANOW, &keys) == 0;
  }
  ~KeysForTheEditor() {
    termios now{};
    if (held_ && tcgetattr(STDIN_FILENO, &now) == 0 && !(now.c_lflag & ICANON))
      tcsetattr(STDIN_FILENO, TCSANOW, &cooked_);
  }
  KeysForTheEditor(const KeysForTheEditor&) = delete;
  KeysForTheEditor& operator=(const KeysForTheEditor&) = delete;

 private:
  termios cooked_{};
  bool held_ = false;
};

}  // namespace

bool LineEditorActive() {
  static const bool active = !IsSet(EngineMode) && isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1 &&
                             StartEditor();
  return active;
}

const char* ReadEditedLine(const char* prompt) {
  std::snprintf(Prompt, sizeof Prompt, "%s", prompt);
  int count = 0;
  const char* line = nullptr;
  {
    KeysForTheEditor keys;
    line = el_gets(Editor, &count);
  }
  if (!line || count <= 0) return nullptr;
  Remember(line);
  return line;
}

#else

bool LineEditorActive() { return false; }

const char* ReadEditedLine(const char*) { return nullptr; }

#endif
