// An engine run as a child process that speaks a text protocol on its
// standard input and output, as a graphical front end runs it: lines sent,
// lines read with a deadline, quit and a kill when it does not go.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

// The words of a text, split at blanks (an engine's command line, or a line
// it said).
inline std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream split(text);
  for (std::string w; split >> w;) words.push_back(w);
  return words;
}

struct Engine {
  std::string command;
  std::string name;      // the program's file name, for messages; set by Start
  bool waiting = false;  // in force mode since the opening, not yet told to go
  double clock = 0;      // seconds left, when playing on a clock
  int movesMade = 0;     // this game, for the refill at each control
  bool keepStderr = false;  // the engine's standard error goes to ours, else nowhere
  pid_t pid = -1;
  int toEngine = -1;
  int fromEngine = -1;
  std::string pending;  // bytes read but not yet split into lines

  bool Start() {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return false;
    std::vector<std::string> words = Words(command);
    if (words.empty() || access(words[0].c_str(), X_OK) != 0) return false;
    pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      if (!keepStderr) {
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, 2);
      }
      close(in[1]);
      close(out[0]);
      std::vector<char*> argv;
      for (std::string& w : words) argv.push_back(w.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toEngine = in[1];
    fromEngine = out[0];
    name = words[0].substr(words[0].rfind('/') + 1);
    return true;
  }

  void Send(const std::string& line) {
    std::string text = line + "\n";
    if (write(toEngine, text.data(), text.size()) < 0) { /* a dead engine shows up on reading */ }
  }

  // The next line within the deadline; false on time-out or end of output.
  bool ReadLine(std::string* line, Clock::time_point deadline) {
    for (;;) {
      std::size_t end = pending.find('\n');
      if (end != std::string::npos) {
        *line = pending.substr(0, end);
        if (!line->empty() && line->back() == '\r') line->pop_back();
        pending.erase(0, end + 1);
        return true;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left < 0) left = 0;  // past the deadline: take only what is already there
      pollfd p{fromEngine, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
      char buffer[4096];
      ssize_t n = read(fromEngine, buffer, sizeof buffer);
      if (n <= 0) return false;
      pending.append(buffer, static_cast<std::size_t>(n));
    }
  }

  // Sends quit and waits up to `seconds` for the engine to end. True when it
  // ended by itself, with its wait status; else it is killed.
  bool Quit(double seconds, int* status) {
    Send("quit");
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    bool ended = false;
    while (Clock::now() < deadline) {
      if (waitpid(pid, status, WNOHANG) == pid) {
        ended = true;
        break;
      }
      usleep(5000);
    }
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    pid = -1;
    close(toEngine);
    close(fromEngine);
    pending.clear();
    return ended;
  }

  // Quit for an engine that may not be running: nothing when it is not,
  // else quit and up to `seconds` for it to end before it is killed.
  void Stop(double seconds = 1) {
    if (pid <= 0) return;
    int status = 0;
    Quit(seconds, &status);
  }
};

