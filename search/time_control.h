// The clocks and the time budget of the engine's searches. The commands
// level, st, time and depth set them; Iterate reads and charges them.
#pragma once

inline float TimeLimit[2];      // seconds left on each colour's clock
inline int MoveLimit[2];        // moves each colour must make before the next control
inline int TCMove;              // moves per control (35 when the control has none)
inline float TcMinutes;         // minutes per control, as level gave them
inline int TimeIncrement;       // seconds added after each engine move; st's seconds too
inline bool NoMoveCount;        // the control has no move count (sudden death)
inline float MoveBudget = 5.0f; // seconds the current search may normally use
inline float HardBudget;        // 4 x MoveBudget, the absolute limit
inline int DepthLimit;          // fixed search depth in plies; 0 means none
