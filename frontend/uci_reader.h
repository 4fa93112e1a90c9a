// The input of the Universal Chess Interface: whole lines of any length (a
// game's move list can be thousands of characters), read by a thread of
// their own into a queue, so that the search can look for a line between
// two nodes without ever blocking.
#pragma once

#include <string>

// Starts the reader. `firstLine`, when not empty, is queued first: the line
// that was read before the program knew it was to speak this protocol.
void StartUciReader(const std::string& firstLine);

// Queues a line as if it had been read; for a caller that feeds the protocol
// without a reader (the fuzz target, tests). A line quit must end what it
// feeds, or the next read waits for ever.
void QueueUciLine(const std::string& line);

// Whether a line is waiting; cheap enough for the search to ask often.
bool UciLineWaiting();

// The oldest waiting line, blocking until there is one. The end of the input
// reads as quit. PeekUciLine leaves the line in the queue; NextUciLine takes
// it out.
std::string PeekUciLine();
std::string NextUciLine();

// Waits for the reader to end: after quit it reads nothing more.
void JoinUciReader();
