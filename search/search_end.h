// When the iterations of a search end for a reason other than the clock: a
// mate found, or a forced move that needs no more than one look.
//
// At the prompt a mate ends the search as soon as the iteration depth
// reaches past it, as it always has. Under an engine protocol a front end
// shows the score and the time spent, and an engine that moves in a few
// milliseconds on a mate it has not yet proven shortest, or on being mated,
// looks broken and may have missed a quicker mate or a longer defence. So
// there a mate for the engine ends the search only once the iteration depth
// has reached the mating move, a mate against it never does (the clock
// decides, as in any other position), and a search that runs until the
// front end stops it (analysis, pondering) never stops on a mate at all.
// A mate against the engine is often proven from the table in a few
// milliseconds at every depth up to the deepest; the engine then takes the
// rest of its share of the clock all the same, waiting for it.
//
// The rules read only the root's score and depth (RootScore and
// MainSearch.iterDepth), so that both search styles follow them.
#pragma once

// Before the first iteration, for a root with exactly one legal move:
// whether it is played without any iteration. A front end that reports the
// search (SearchLimits.reportForcedMove) gets one iteration, for its score.
bool ForcedMovePlayedUnsearched();

// After each finished iteration (RootScore and MainSearch.iterDepth are its
// score and depth), with the number of legal root moves: whether the
// iterations end here because of the score or a forced move.
bool IterationsEndHere(int legalMoves);

// The rule on the mate score alone; see above.
bool MateEndsSearch();

// After the deepest iteration, when the engine is being mated under an
// engine protocol's clock or move time: waits, watching the input and the
// clock as the search does, until the search would have stopped by its
// budget (or a stop or a line of input ends it).
void SpendBudgetWhenMated();
