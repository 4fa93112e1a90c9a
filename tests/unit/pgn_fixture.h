// Shared by the PGN and book-builder tests: a fresh working directory per
// test, PGN text handed to the scanner from memory, files as strings.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "board/engine_state.h"
#include "board_fixture.h"
#include "book/book.h"
#include "pgn/game_record.h"
#include "pgn/scanner.h"
#include "fresh_directory.h"

inline std::string ReadWholeFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// PGN text as a stream the scanner reads; closes it when done.
class TextStream {
 public:
  explicit TextStream(const std::string& text) : stream_(std::tmpfile()) {
    if (!stream_) {
      ADD_FAILURE() << "no temporary file";
      return;
    }
    std::fwrite(text.data(), 1, text.size(), stream_);
    std::rewind(stream_);
    ScanSetInput(stream_);
  }
  ~TextStream() {
    ScanSetInput(nullptr);
    if (stream_) std::fclose(stream_);
  }
  TextStream(const TextStream&) = delete;
  TextStream& operator=(const TextStream&) = delete;

 private:
  std::FILE* stream_;
};

// What one ScanGame call returned and printed.
struct ScanOutcome {
  int result;
  std::string printed;
};

inline ScanOutcome ScanNext() {
  testing::internal::CaptureStdout();
  const int result = ScanGame();
  return {result, testing::internal::GetCapturedStdout()};
}

// Each test runs in its own empty directory, on a new game, loading games,
// with no book table.
class PgnTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureBoardReady();
    directory_.Enter("tarvok_pgn");
    savedFlags_ = ModeFlags.load();
    ModeFlags.store(HashOn | NullMoveOn);
    UnloadBook();
    SetStartPosition();
    ScanMode = ScanLoad;
  }

  void TearDown() override {
    ScanSetInput(nullptr);
    UnloadBook();
    SetStartPosition();
    directory_.Leave();
    ModeFlags.store(savedFlags_);
  }

  // A new game, then one ScanGame over `text` from its beginning.
  ScanOutcome ScanText(const std::string& text) {
    NewGame();
    ResetHistory();
    TextStream in(text);
    return ScanNext();
  }

  FreshDirectory directory_;
  std::uint32_t savedFlags_ = 0;
};

// The SAN fields of the history, space-separated.
inline std::string HistorySans() {
  std::string sans;
  for (int i = 0; i <= HistoryTop; ++i) {
    if (i > 0) sans += ' ';
    sans += GameHistory[i].san;
  }
  return sans;
}

inline std::string CommentOf(int index) {
  const char* c = GameHistory[index].comment;
  return c ? c : "(none)";
}
