/*
 * One thread appends input lines to a shared queue under a mutex, and the consumer takes them from
 * the front in the same order, sleeping on a condition variable while there are none. A counter
 * beside the queue repeats its size, so that polling needs no lock. Reading stops after a quit
 * line, which is what lets the final join return.
 */
#include "frontend/uci_reader.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

namespace {

std::mutex QueueMutex;
std::condition_variable LineQueued;
std::deque<std::string>* Queue = new std::deque<std::string>;  // never freed: the reader may outlive main
std::atomic<int> Waiting{0};
std::thread* Reader = nullptr;

void Push(std::string line) {
  {
    std::lock_guard<std::mutex> lock(QueueMutex);
    Queue->push_back(std::move(line));
    // Stored under the lock, so that an older size can't overwrite a newer one when both threads
    // change the queue.
    Waiting.store(static_cast<int>(Queue->size()), std::memory_order_release);
  }
  LineQueued.notify_one();
}

// Whether the line's first word is quit: the reader stops after it.
bool IsQuit(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t\r");
  if (i == std::string::npos || line.compare(i, 4, "quit") != 0) return false;
  // "quit now" counts as quit, "quitter" does not; the size test comes first to keep the index in
  // range.
  return i + 4 == line.size() || line[i + 4] == ' ' || line[i + 4] == '\t' || line[i + 4] == '\r';
}

void ReadLines() {
  char* buffer = nullptr;
  std::size_t capacity = 0;
  for (;;) {
    errno = 0;
    const ssize_t length = getline(&buffer, &capacity, stdin);
    if (length < 0) {
      if (errno == EINTR) {  // an interrupt is not the end of the input
        std::clearerr(stdin);
        continue;
      }
      // A failed read also ends here, so a consumer blocked in Take still wakes.
      Push("quit");
      break;
    }
    std::string line(buffer, static_cast<std::size_t>(length));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    const bool quit = IsQuit(line);
    Push(std::move(line));
    if (quit) break;
  }
  std::free(buffer);
}

std::string Take(bool remove) {
  std::unique_lock<std::mutex> lock(QueueMutex);
  LineQueued.wait(lock, [] { return !Queue->empty(); });
  std::string line = Queue->front();
  if (remove) {
    Queue->pop_front();
    Waiting.store(static_cast<int>(Queue->size()), std::memory_order_release);
  }
  return line;
}

}  // namespace

void StartUciReader(const std::string& firstLine) {
  if (!firstLine.empty()) Push(firstLine);
  // No thread is started here, so Reader stays null and JoinUciReader returns at once.
  if (IsQuit(firstLine)) return;
  Reader = new std::thread(ReadLines);
}

void QueueUciLine(const std::string& line) { Push(line); }

bool UciLineWaiting() { return Waiting.load(std::memory_order_acquire) != 0; }

std::string PeekUciLine() { return Take(false); }

std::string NextUciLine() { return Take(true); }

void JoinUciReader() {
  if (Reader && Reader->joinable()) Reader->join();
}
