// The static score the modern search stands on: centipawns for the side to
// move, the whole score (no lazy exits: the pruning decisions and the
// table's stored evaluation need the real value).
#pragma once

#include "eval/evaluate.h"
#include "eval/tapered.h"
#include "search/scores.h"

inline int ModernStaticEval() { return EvaluateTapered(); }
