#include "frontend/commands.h"
#include "frontend/dispatch.h"

// Names are whole words and unique, so the order decides nothing; it is kept
// alphabetical to make the table easy to read.
const CommandRow CommandTable[] = {
    {"?", DoNothingCommand},
    {"accepted", DoNothingCommand},
    {"computer", DoNothingCommand},
    {"depth", DepthCommand},
    {"draw", DoNothingCommand},
    {"easy", EasyCommand},
    {"force", ForceCommand},
    {"go", GoCommand},
    {"hard", HardCommand},
    {"hash", HashCommand},
    {"hashsize", HashSizeRow},
    {"help", HelpCommand},
    {"level", LevelCommand},
    {"list", ListRow},
    {"manual", ForceCommand},
    {"memory", MemoryRow},
    {"nopost", NoPostCommand},
    {"null", NullCommand},
    {"otim", DoNothingCommand},
    {"post", PostCommand},
    {"quit", QuitCommand},
    {"random", DoNothingCommand},
    {"rejected", DoNothingCommand},
    {"st", StCommand},
    {"time", TimeCommand},
    {"variant", DoNothingCommand},
    {"xboard", XboardCommand},
    {nullptr, nullptr},
};
