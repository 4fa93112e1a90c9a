// Which of the two searches thinks: the classic one (alphabeta.cpp, the
// program's original trees, pinned node for node by the tests) or the
// modern one (modern_search.cpp: reductions, pruning and a tuned
// evaluation). Chosen per search; the helper threads follow the main
// thread's choice, since they run the same iteration function.
#pragma once

enum class SearchStyle : int { Classic = 0, Modern = 1 };

inline SearchStyle ActiveStyle = SearchStyle::Classic;

inline bool ModernStyleActive() { return ActiveStyle == SearchStyle::Modern; }

// The style a UCI session starts with unless the command line names one.
inline constexpr const char* UciDefaultStyle = "modern";
