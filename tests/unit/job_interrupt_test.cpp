// The interrupt key in a long job: pgnload reading a game that arrives
// slowly (a pipe that a writer fills in two parts) stops at the key with the
// moves read so far, and a key pressed before the job began stops nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "board/job_interrupt.h"
#include "console_capture.h"
#include "pgn/pgn_files.h"
#include "pgn_fixture.h"

namespace {

class JobInterrupts : public PgnTest {};

// The first part ends inside a long comment, more than the reader takes in
// one go, so the reader waits for the rest of it on the pipe.
const std::string FirstPart = "[Event \"Slow\"]\n\n1. e4 e5 2. Nf3 Nc6 {" + std::string(200000, 'x');
const std::string SecondPart = "} 3. Bb5 a6 4. Ba4 Nf6 *\n";

// Writes the game into the pipe `name`; between the parts, once the reader
// has had time to take in the first, the interrupt key when `press`.
void WriteSlowly(const char* name, bool press) {
  std::ofstream pipe(name, std::ios::binary);  // waits for the reader to open it
  pipe << FirstPart << std::flush;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  if (press) InterruptCount.fetch_add(1);
  pipe << SecondPart << std::flush;
}

std::string LoadFromPipe(bool press) {
  EXPECT_EQ(mkfifo("slow.pgn", 0600), 0);
  std::thread writer(WriteSlowly, "slow.pgn", press);
  const std::string printed = Printed([] { LoadPgn("slow.pgn"); });
  writer.join();
  std::remove("slow.pgn");
  return printed;
}

TEST_F(JobInterrupts, PgnloadStopsAtTheKeyWithTheMovesReadSoFar) {
  const std::string printed = LoadFromPipe(true);
  EXPECT_NE(printed.find("Stopped after "), std::string::npos) << printed.substr(0, 300);
  // At most the moves before the comment; the game on the board is playable.
  const std::string moves = HistorySans();
  EXPECT_EQ(std::string("e4 e5 Nf3 Nc6").rfind(moves, 0), 0u) << moves;
  EXPECT_EQ(TypeLine("Bb5").find("Illegal move"), std::string::npos) << moves;
}

TEST_F(JobInterrupts, AKeyPressedBeforeTheJobStopsNothing) {
  InterruptCount.fetch_add(1);  // at the prompt, before pgnload
  const std::string printed = LoadFromPipe(false);
  EXPECT_EQ(printed.find("Stopped"), std::string::npos) << printed.substr(0, 300);
  EXPECT_EQ(HistorySans(), "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6");
}

}  // namespace
