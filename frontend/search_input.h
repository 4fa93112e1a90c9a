// Lines that arrive while the engine searches for its own move under the
// engine protocol.
//
// A front end may send commands at any time: "?" (move now), and force,
// new, result, quit and the like when the user or the game changes course.
// The main loop hands the line that started the search back to the reader,
// so the next one can arrive, and the search looks at it every 1024 nodes.
#pragma once

#include "search/clock_check.h"

// Reads the waiting line (InputReady is 1): "?" asks for the move now;
// commands that end the engine's part in this search abandon it; commands
// that change nothing the search needs (time, otim, easy, hard, ...) are run
// at once and their line released; every other line waits for the move,
// ping among them, since its answer must follow the move.
LineDuringSearch LineWaitingDuringSearch();
