// The injected failures of the player-file steps: one error number per step, 0 for none.
#include "platform/stdio/file_faults.h"

#include <cerrno>

namespace {

int g_faults[static_cast<int>(FileStep::Count)] = {};

} // namespace

void InjectFileFault(FileStep step, int error) { g_faults[static_cast<int>(step)] = error; }

bool FailsAsInjected(FileStep step)
{
    const int error = g_faults[static_cast<int>(step)];
    if (error)
        errno = error;
    return error != 0;
}
