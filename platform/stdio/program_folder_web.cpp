// A page has no program file of its own: its media come from the working folder or EGGCATCH_MEDIA.
#include "platform/stdio/program_folder.h"

std::string ProgramFolder() { return {}; }
