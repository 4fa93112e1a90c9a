// The help texts of the commands, for the help command and for anything else
// that explains a command (the line editor's completion, the tests).
#pragma once

// The help header (a command with its argument names in upper case) whose
// first word is exactly `word`, or null when the command has no help entry.
const char* HelpHeaderFor(const char* word);
