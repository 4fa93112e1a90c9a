// The program entry: options, start-up and the main loop.
#pragma once

int ProgramEntry(int argc, char** argv);
