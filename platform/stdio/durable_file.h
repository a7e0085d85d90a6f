// The steps of a safe save that each kind of system takes its own way: a new temporary file beside the target,
// its bytes flushed to the disk, and the move over the target made lasting. *_posix.cpp serves Linux and the
// browser, *_windows.cpp Windows.
#pragma once

#include <cstdio>
#include <string>

// Makes and opens for binary writing a new file named `path`, whose last six characters (XXXXXX) are replaced to
// make the name unique; null, with `path` unchanged, when none can be made.
FILE *CreateTemporaryFile(std::string &path);
// Flushes the stream and asks the system to put its bytes on the disk; false on any error.
bool FlushToDisk(FILE *stream);
// Moves the closed temporary over the target in one step, lasting once this returns true.
bool ReplaceWithTemporary(const std::string &temporary, const std::string &target);
