// The principal variation as a list of moves, for a front end that prints
// it in its own notation.
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/engine_state.h"
#include "search/alphabeta.h"
#include "search/search_limits.h"
#include "search/transposition.h"

int CollectPrincipalVariation(Move first, int score, Move* line, int capacity) {
  const bool mate = score > MateThreshold || score < -MateThreshold;
  const int mateDistance = score < 0 ? -score : score;
  Move played[MaxPly + 1];
  int length = 0;
  line[length] = first;
  played[length] = first;
  PlayMove(Board.sideToMove, &played[length]);
  ++length;
  // The walk of the thinking line: each next position's stored move whose
  // score continues the root score, until a repetition, the mating ply, a
  // position the table no longer holds or the end of the move lists.
  for (int ply = 2; IsSet(HashOn) && length < capacity && ply < MaxPly - 1; ++ply) {
    Move m;
    if (!FindPvMove(Board.sideToMove, ply, score, &m) || RepetitionCount() != 0) break;
    if (mate && mateDistance == 32769 - ply) break;
    if (!IsLegalMove(m)) break;  // a key collision may hand out a move of another position
    line[length] = m;
    played[length] = line[length];
    PlayMove(Board.sideToMove, &played[length]);
    ++length;
  }
  for (int i = length - 1; i >= 0; --i) RetractMove(Board.sideToMove, &played[i]);
  return length;
}
