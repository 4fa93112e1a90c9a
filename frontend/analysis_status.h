// The answer to "." while analysing under the xboard protocol. xboard's
// analysis window asks for it about once a second and shows, from the line
// "stat01: TIME NODES DEPTH MOVESLEFT TOTALMOVES CURMOVE", how long and how
// deep the engine has searched and which root move it is on, so that a long
// iteration does not look like a stalled engine. Outside analysis the word
// is ignored, as the protocol allows.
#pragma once

// Around an analysis search under the engine protocol: from Begin to End
// the search answers a "." that arrives while it runs, instead of stopping
// for it as it stops for any other line.
void BeginAnalysisStatus();
void EndAnalysisStatus();
