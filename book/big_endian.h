// Both book formats store their numbers big-endian, most significant byte
// first, so that a file means the same on every machine.
#pragma once

#include <cstdint>

inline std::uint64_t BigEndian(const unsigned char* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
  return value;
}

inline void PutBigEndian(unsigned char* bytes, int count, std::uint64_t value) {
  for (int i = count - 1; i >= 0; --i, value >>= 8) bytes[i] = static_cast<unsigned char>(value);
}
