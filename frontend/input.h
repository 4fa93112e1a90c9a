// The reader thread and its hand-shake with the main thread.
//
// The reader prints the prompt and reads one line at a time; it reads at most
// one line ahead. A line is handed over through InputLine and InputReady
// under two mutex/condition pairs, and no thread ever holds both mutexes.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "board/board.h"

// Room for the longest line a person or a front end sends (a long EPD line
// with its operations, a FEN with a comment), and far more.
inline constexpr int InputLineSize = 16384;  // 16383 characters and the terminator
inline char InputLine[InputLineSize];
// Set by the reader with a line that did not fit: the whole line was read
// and dropped, and InputLine is empty. The dispatcher refuses it.
inline bool InputLineTooLong = false;

inline std::mutex InputMutex;
inline std::condition_variable InputArrived;
inline std::mutex ConsumeMutex;
inline std::condition_variable InputConsumed;

// Set once the input has ended; the line then handed over is the quit the
// reader wrote in its place.
inline std::atomic<bool> InputEnded{false};

// Snapshots of sideToMove and HistoryTop taken just before a line is
// released; the reader builds the next prompt from them.
inline int PromptSide = White;
inline int PromptMoveBase = -1;

// Created once and never destroyed, so that a fatal exit while the reader is
// blocked in its read does not trip the destructor of a joinable thread.
inline std::thread* ReaderThread;

// Reads the first line into InputLine before anything is printed or the
// reader runs (to tell which protocol a GUI speaks); the reader then hands
// it over as its first line, after the prompt it would have printed.
void ReadFirstLineEarly();

void StartReader();
void WaitForLine();
void ReleaseLine();
void JoinReader();

// Installs InterruptHandler for SIGINT. The handler sets TimeUp: a running
// search then stops and the engine plays the best move found so far. Outside
// engine mode it also counts the interrupt, which stops a long job.
void InstallInterruptHandler();
void InterruptHandler(int signal);
