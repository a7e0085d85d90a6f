// The folder the running program's file lies in, where the media folder is looked for; each target answers in
// its own file.
#pragma once

#include <string>

// The folder with a closing '/', or empty when the program cannot find its own file.
std::string ProgramFolder();
