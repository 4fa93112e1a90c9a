#include "pgn/scan_input.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace scan_input {

namespace {

[[noreturn]] void FailToGrow(std::size_t size) {
  std::fprintf(stderr, "Out of memory: the PGN scanner cannot hold a token of %zu bytes\n", size);
  std::exit(1);
}

void Allocate(std::size_t size) {
  char* grown = static_cast<char*>(std::realloc(Input.buffer, size));
  if (!grown) FailToGrow(size);
  Input.buffer = grown;
  Input.capacity = size;
}

// Reads one more block behind the bytes already read. Returns false when the
// stream has ended.
bool ReadBlock() {
  if (Input.streamEnded) return false;
  if (Input.capacity - Input.end < BlockSize && Input.begin > 0) {
    std::memmove(Input.buffer, Input.buffer + Input.begin, Input.end - Input.begin);
    Input.end -= Input.begin;
    Input.begin = 0;
  }
  if (Input.end == Input.capacity) {
    if (Input.capacity > static_cast<std::size_t>(-1) / 2) FailToGrow(Input.capacity);
    Allocate(Input.capacity * 2);
  }
  std::size_t room = Input.capacity - Input.end;
  if (room > BlockSize) room = BlockSize;
  const std::size_t got = std::fread(Input.buffer + Input.end, 1, room, Input.stream);
  if (got == 0) {
    if (std::ferror(Input.stream)) {
      // The file cannot be read on (a directory, a failing disk): the input
      // ends here, and the caller learns of it through ReadFailed.
      std::printf("Error reading the PGN input: %s\n", std::strerror(errno));
      std::fflush(stdout);
      Input.readFailed = true;
      Input.streamEnded = true;
      return false;
    }
    Input.streamEnded = true;
    return false;
  }
  Input.end += got;
  return true;
}

}  // namespace

void Restart(std::FILE* stream) {
  if (Input.capacity != InitialBufferSize) {
    std::free(Input.buffer);
    Input.buffer = nullptr;
    Allocate(InitialBufferSize);
  }
  Input.begin = Input.end = 0;
  Input.stream = stream;
  Input.streamEnded = stream == nullptr;
  Input.atLineStart = true;
  Input.readFailed = false;
}

int PeekSlow(std::size_t offset) {
  if (!Input.buffer) Restart(Input.stream);
  while (Input.begin + offset >= Input.end)
    if (!ReadBlock()) return -1;
  return static_cast<unsigned char>(Input.buffer[Input.begin + offset]);
}

}  // namespace scan_input
