/*
 * Replaces or extends a file by building its full new content in a ".tmp" neighbour and renaming
 * that over the old name once every step has succeeded. Appending first reads the old content into
 * memory, so its cost grows with the file. Devices and pipes bypass this and are written in place.
 * Failures travel as errno values, which each step must save before another system call can change
 * them.
 */
#include "notation/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// write may take fewer bytes than offered: if 4096 of 10000 go out, the loop continues with the
// remaining 5904.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t done = ::write(fd, data, size);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      // A return of 0 sets no errno, so one is supplied for the message.
      if (done == 0) errno = ENOSPC;
      return false;
    }
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

// The whole content of an existing file; false (errno set) when it exists
// but cannot be read. A missing file reads as empty.
bool ReadExisting(const char* name, std::string& content) {
  content.clear();
  const int fd = ::open(name, O_RDONLY);
  // Any error but a missing file must stop the append, or the rename would replace unread content
  // with the new text alone.
  if (fd < 0) return errno == ENOENT;
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    if (errno == 0 || S_ISDIR(status.st_mode)) errno = EISDIR;
    ::close(fd);
    return false;
  }
  char block[65536];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // close may overwrite errno, so the read's reason is kept across it.
      const int error = errno;
      ::close(fd);
      errno = error;
      return false;
    }
    if (got == 0) break;
    content.append(block, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return true;
}

// The permissions the new file gets: the old file's, or the usual ones.
mode_t ModeFor(const char* name) {
  struct stat status;
  if (::stat(name, &status) == 0) return status.st_mode & 07777;
  return 0666;
}

bool WriteBeside(const char* name, const std::string& before, const std::string& text) {
  struct stat status;
  if (::stat(name, &status) == 0 && S_ISDIR(status.st_mode)) {
    ReportWriteError(name, EISDIR);
    return false;
  }
  // The same directory keeps both names on one file system, which rename requires.
  const std::string temporary = std::string(name) + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, ModeFor(name));
  if (fd < 0) {
    ReportWriteError(name, errno);
    return false;
  }
  // The data is flushed before the rename, so the final name does not come to point at content
  // still unwritten.
  bool written = WriteAll(fd, before.data(), before.size()) && WriteAll(fd, text.data(), text.size()) &&
                 ::fsync(fd) == 0;
  int error = errno;
  // close can report a late write error; testing written keeps an earlier reason from being
  // replaced.
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::rename(temporary.c_str(), name) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    ReportWriteError(name, error);
  }
  return written;
}

// A device or a pipe (/dev/stdout, a named pipe) cannot be replaced: the text
// is written to it directly, and still checked.
bool IsSpecialFile(const char* name) {
  struct stat status;
  return ::stat(name, &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

bool WriteDirectly(const char* name, const std::string& text) {
  // There is no O_CREAT because IsSpecialFile has just found the path existing.
  const int fd = ::open(name, O_WRONLY | O_APPEND);
  bool written = fd >= 0 && WriteAll(fd, text.data(), text.size());
  int error = errno;
  if (fd >= 0 && ::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) ReportWriteError(name, error);
  return written;
}

}  // namespace

void ReportWriteError(const char* name, int error) {
  std::printf("Cannot write to file %s: %s\n", name, std::strerror(error));
  std::fflush(stdout);
}

bool ReplaceFile(const char* name, const std::string& text) {
  if (IsSpecialFile(name)) return WriteDirectly(name, text);
  return WriteBeside(name, std::string(), text);
}

bool AppendToFile(const char* name, const std::string& text) {
  if (IsSpecialFile(name)) return WriteDirectly(name, text);
  std::string before;
  if (!ReadExisting(name, before)) {
    ReportWriteError(name, errno);
    return false;
  }
  return WriteBeside(name, before, text);
}
