// Failures a test asks the player-file steps to report in place of the system's answer, so that every fault of
// a save or a read can be met on purpose, on any target, without a special file system. None by default.
#pragma once

enum class FileStep : int { Open, Read, Write, Sync, Rename, Count };

// From now on `step` fails with the error number `error` (0 lets the system answer again).
void InjectFileFault(FileStep step, int error);
// True, with errno set to the injected error, when `step` is to fail without asking the system.
bool FailsAsInjected(FileStep step);
