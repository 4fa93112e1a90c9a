// The weights the tapered evaluation plays with. Written by the tuner
// (tools/tune); until its first run they are the hand-set ones.
#pragma once

#include "eval/tapered_handset.h"
#include "eval/tapered_layout.h"

inline constexpr TaperedWeights TunedWeights = HandSetWeights;
