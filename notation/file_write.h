// Writing files so that a failure never costs what was there: the new
// content goes into a file beside the old one, is flushed to the disk and
// then takes the old file's place in one rename. A full disk, a missing
// directory or a file without write permission leaves the old file as it was
// (or no file), never an empty or partial one, and the user is told the file
// and the system's reason.
#pragma once

#include <string>

// The message of a failed write: "Cannot write to file NAME: REASON".
void ReportWriteError(const char* name, int error);

// Makes `text` the whole content of the file `name`. False after the error
// was reported.
bool ReplaceFile(const char* name, const std::string& text);

// Adds `text` at the end of the file `name` (creating it when there is
// none), through a complete new copy of the file. False after the error was
// reported; the file then holds what it held before.
bool AppendToFile(const char* name, const std::string& text);
