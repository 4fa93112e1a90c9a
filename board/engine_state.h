// The engine's state word and the few words shared with the reader thread and
// the interrupt handler. Every layer reads ModeFlags (the search its stop bit,
// the notation its engine-mode bit), so it lives at the bottom with the board.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>

enum ModeBit : std::uint32_t {
  QuitPending = 0x0001,   // leave the main loop and end the program
  ThinkPending = 0x0004,  // the engine is to search and play for the side to move
  ForceMode = 0x0008,     // record moves, never reply
  TimeUp = 0x0010,        // stop the running search now
  GameOver = 0x0040,      // mate, stalemate, draw rule or an invalid position
  HashOn = 0x0080,        // the search uses the transposition table
  SolveMode = 0x0100,     // a test suite is being solved
  NullMoveOn = 0x0200,    // the search may use null-move pruning
  EngineMode = 0x0400,    // xboard protocol: no prompt, no board, protocol replies
  ClockControl = 0x0800,  // a conventional time control; clear means fixed time per move
  ShowThinking = 0x1000,  // print thinking lines
  PonderActive = 0x2000,  // the running search is a ponder or analysis search
  PonderOn = 0x4000,      // think on the opponent's time
  AnalyzeMode = 0x8000,   // search without end, never move
};

// Read by the main thread, the reader thread and the interrupt handler; the
// handler only ever sets TimeUp. Relaxed order is enough: each bit is a flag
// read on its own, and the hand-over of input lines has its own mutexes.
inline std::atomic<std::uint32_t> ModeFlags{0};

inline bool IsSet(std::uint32_t bits) { return (ModeFlags.load(std::memory_order_relaxed) & bits) != 0; }
inline void SetMode(std::uint32_t bits) { ModeFlags.fetch_or(bits, std::memory_order_relaxed); }
inline void ClearMode(std::uint32_t bits) { ModeFlags.fetch_and(~bits, std::memory_order_relaxed); }

// 1 from the moment the reader thread has stored a line until the main thread
// releases it. The ponder and analysis searches poll it without a lock; the
// main thread's check before it reads InputLine is an acquire load that
// pairs with the reader's release store.
inline std::atomic<int> InputReady{0};

// The game log: standard output unless the name command opened a log file.
// Code that writes to both compares it with stdout to avoid printing twice.
inline std::FILE* LogStream = stdout;
inline bool LogIsSeparate() { return LogStream != stdout; }

inline constexpr const char* ProgramTitle = "Tarvok Chess";
inline constexpr const char* ProgramVersion = "0.1";
