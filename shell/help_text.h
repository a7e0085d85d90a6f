// The parts of `eggcatch --help` that are not options: how to call it, the keys, the gamepad, where files live,
// and the environment variables the program reads.
#pragma once

extern const char kHelpUsage[];
extern const char kHelpKeys[];
extern const char kHelpGamepad[];
extern const char kHelpFiles[];
extern const char kHelpEnvironment[];
