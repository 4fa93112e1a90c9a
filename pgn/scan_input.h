// The scanner's view of its input stream: a window of bytes that the
// tokenizer peeks into as far as a token reaches and then consumes.
//
// The stream is read in blocks of up to 8192 bytes into a buffer of 16384
// bytes. A token is matched by peeking ahead from the read position, so the
// whole token must be in the buffer at once; when one token is longer than
// the free space, the buffer is compacted and, if that is not enough, grown.
// Tokens whose action only appends or skips text are consumed piece by piece
// and never need more than one block.
#pragma once

#include <cstddef>
#include <cstdio>

namespace scan_input {

inline constexpr std::size_t BlockSize = 8192;
inline constexpr std::size_t InitialBufferSize = 16384;

// A new stream (or none): the buffer is emptied and shrunk back to its first
// size, the read position is the stream's beginning, which counts as the
// start of a line.
void Restart(std::FILE* stream);

// The byte `offset` places after the read position, or -1 where the input
// ends. Reads and grows as needed. A read error is reported and ends the
// input (readFailed is then set); a buffer that cannot grow ends the program
// with a message on standard error.
int PeekSlow(std::size_t offset);

struct Window {
  char* buffer = nullptr;
  std::size_t capacity = 0;
  std::size_t begin = 0;  // read position
  std::size_t end = 0;    // end of the bytes read so far
  bool streamEnded = true;
  bool atLineStart = true;  // the byte before the read position ended a line
  bool readFailed = false;  // the stream gave a read error
  std::FILE* stream = nullptr;
};
inline Window Input;

inline int Peek(std::size_t offset) {
  if (Input.begin + offset < Input.end) return static_cast<unsigned char>(Input.buffer[Input.begin + offset]);
  return PeekSlow(offset);
}

// The bytes from the read position on; valid for the `length` bytes peeked.
inline const char* Text() { return Input.buffer + Input.begin; }

// Moves the read position past `length` bytes that were peeked.
inline void Consume(std::size_t length) {
  if (length == 0) return;
  const char last = Input.buffer[Input.begin + length - 1];
  Input.atLineStart = last == '\n' || last == '\r';
  Input.begin += length;
}

// How many bytes are read but not consumed.
inline std::size_t Available() { return Input.end - Input.begin; }

}  // namespace scan_input
