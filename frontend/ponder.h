// Thinking on the opponent's time.
#pragma once

// Searches the current position, whoever is to move, until a line of input
// arrives or the search ends by itself; nothing is played. The mode word and
// the book counter come back exactly as they were, so a TimeUp or GameOver
// set while pondering does not outlive it.
void PonderSearch();
