// Games as PGN files: appending the current game to a file, and replacing it
// by the first game of a file.
#pragma once

// Appends the game played so far to `fileName`: the tag section (the tags of
// a loaded game, or the players, ratings and date of this one), the opening
// comment, the move text with the comments, wrapped at 80 columns, then
// `resultText` (empty, or a result such as "1-0 {White mates}").
void SavePgn(const char* fileName, const char* resultText);

// Replaces the current game by the first game of `fileName`: its moves are
// played from the starting position (or its FEN tag), its tags and comments
// kept for a later SavePgn. An error in the game text keeps the moves before
// it. Shows the board.
void LoadPgn(const char* fileName);
