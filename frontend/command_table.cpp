#include "frontend/commands.h"
#include "frontend/dispatch.h"

// Names are whole words and unique, so the order decides nothing; it is kept
// alphabetical to make the table easy to read.
const CommandRow CommandTable[] = {
    {"?", DoNothingCommand},
    {"accepted", DoNothingCommand},
    {"computer", DoNothingCommand},
    {"draw", DoNothingCommand},
    {"easy", EasyCommand},
    {"force", ForceCommand},
    {"hard", HardCommand},
    {"hashsize", HashSizeRow},
    {"help", HelpCommand},
    {"list", ListRow},
    {"manual", ForceCommand},
    {"memory", MemoryRow},
    {"nopost", NoPostCommand},
    {"otim", DoNothingCommand},
    {"post", PostCommand},
    {"quit", QuitCommand},
    {"random", DoNothingCommand},
    {"rejected", DoNothingCommand},
    {"show", ShowCommand},
    {"variant", DoNothingCommand},
    {"xboard", XboardCommand},
    {nullptr, nullptr},
};
