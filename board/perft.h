// Leaf counts of the move tree: the standard proof of a move generator and
// move maker. Moves come from the pseudo-legal generator and are kept when
// the mover's king is safe after making them, as the search does; at the
// last ply they are counted by CountLegalMoves without being made.
#pragma once

#include <cstdint>

// The number of legal move sequences of `depth` plies from the current
// position, using the move lists of plies `ply` and deeper. The position is
// left as it was.
std::uint64_t CountLeaves(int depth, int ply);
