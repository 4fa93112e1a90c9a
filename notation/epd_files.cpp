/*
 * Keeps one EPD file open between calls and steps through it line by line until a position can be
 * set up. The handle and its name are shared state: loading by name closes whatever is open and
 * counts from the top, while "next" carries on where the last read stopped. Reaching the end
 * closes the file, so "next" then has nothing to continue.
 */
#include "notation/epd_files.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "board/board.h"
#include "board/setup.h"
#include "board/snapshot.h"
#include "notation/file_write.h"
#include "notation/diagram.h"
#include "notation/epd.h"

bool WriteEpdLine(const char* argument) {
  const std::string name(argument, std::strcspn(argument, " \t\r\n\v\f"));
  return AppendToFile(name.c_str(), PositionFen() + " bm 1; id 1;\n");
}

namespace {

void CloseEpdFile() {
  if (EpdFile) std::fclose(EpdFile);
  EpdFile = nullptr;
  EpdFileName.clear();
}

// One line of any length without its line break; false at the end of the
// file when nothing was left to read.
bool ReadWholeLine(std::FILE* file, std::string& line) {
  line.clear();
  // The int keeps a 0xFF byte distinct from EOF. A blank line still returns true, so it does not
  // end the caller's loop.
  for (int c; (c = std::getc(file)) != EOF;) {
    if (c == '\n') return true;
    line += static_cast<char>(c);
  }
  return !line.empty();
}

}  // namespace

int ReadEpdPosition(const char* path, int request) {
  if (EpdFile && EpdFileName != path) CloseEpdFile();
  if (request == EpdClose) {
    CloseEpdFile();
    return 0;
  }
  if (!EpdFile) {
    EpdFile = std::fopen(path, "r");
    if (!EpdFile) {
      std::printf("Error opening file %s\n", path);
      return 0;
    }
    EpdFileName = path;
  }
  std::string line;
  while (ReadWholeLine(EpdFile, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    PositionSnapshot before;
    before.Save();
    // This trial read sorts out lines that do not parse, which are dropped silently. The board is
    // put back before SetUpEpdLine, so a refused position leaves the old one standing.
    if (ReadEpdLine(line.c_str()) != 0) {
      before.Restore();
      continue;
    }
    before.Restore();
    if (const char* problem = SetUpEpdLine(line.c_str())) {
      std::printf("Board is wrong! (%s): %s\n", problem, line.c_str());
      continue;
    }
    if (request == EpdAnnounce) std::printf("\n%s : Best move = %s\n", EpdId, EpdBestMove);
    return 1;
  }
  CloseEpdFile();
  return 0;
}

void LoadEpdPosition(const char* argument) {
  const std::string words(argument);
  std::string name = words.substr(0, words.find(' '));
  long n = 1;
  if (name.size() < words.size()) {
    char* end = nullptr;
    const long given = std::strtol(words.c_str() + name.size(), &end, 10);
    if (end != words.c_str() + name.size()) n = given;
  }
  PositionSnapshot before;
  before.Save();
  const bool next = name == "next";
  if (next) {
    if (!EpdFile || ReadEpdPosition(EpdFileName.c_str(), EpdAnnounce) == 0) {
      std::printf("No more positions in the EPD file\n");
      return;
    }
  } else {
    // Closing first restarts the count even when this same file was already open.
    ReadEpdPosition(name.c_str(), EpdClose);
    // ReadEpdPosition gives 0 both for a file it cannot open and for the end of one; the probe
    // tells them apart.
    std::FILE* probe = std::fopen(name.c_str(), "r");
    if (!probe) {
      std::printf("Error opening file %s\n", name.c_str());
      return;
    }
    std::fclose(probe);
    // Positions before the one asked for are read silently; a number below
    // 1 asks for none of them.
    bool found = n >= 1;
    // With n = 3 this skips two positions and the next line announces the third.
    for (long skipped = 0; found && skipped < n - 1; ++skipped) found = ReadEpdPosition(name.c_str(), EpdSkip) == 1;
    if (found) found = ReadEpdPosition(name.c_str(), EpdAnnounce) == 1;
    if (!found) {
      std::printf("File position exceeded\n");
      ReadEpdPosition(name.c_str(), EpdClose);
      before.Restore();  // the skipped positions are not the game's
      return;
    }
  }
  DrawBoard();
  ResetHistory();
}
