// A test that reads or writes the program's files (book.dat, players.dat,
// games) runs in an empty directory of its own, removed afterwards, so that
// tests neither see each other's files nor leave any behind.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

class FreshDirectory {
 public:
  // Makes a new directory in the system's temporary one, named after
  // `prefix`, and changes into it.
  void Enter(const char* prefix) {
    home_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }

  // Goes back to where the test started and removes the directory.
  void Leave() {
    if (dir_.empty()) return;
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
    dir_.clear();
  }

  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path home_, dir_;
};
