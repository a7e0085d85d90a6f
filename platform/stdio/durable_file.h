// The steps of a safe save that each kind of system takes its own way: a new temporary file beside the target,
// its bytes put on the disk, and the move over the target made lasting; and opening a file to read without
// ever waiting for a writer. *_posix.cpp serves Linux and the browser, *_windows.cpp Windows. On failure errno
// says why.
#pragma once

#include <cstdio>
#include <string>

// Makes and opens for binary writing a new file named `path`, whose last six characters (XXXXXX) are replaced to
// make the name unique; null, with `path` unchanged, when none can be made.
FILE *CreateTemporaryFile(std::string &path);
// Asks the system to put the flushed stream's bytes on the disk; false on any error.
bool SyncToDisk(FILE *stream);
// Moves the closed temporary over the target in one step; when `lasting`, the move is on the disk once this
// returns true.
bool ReplaceWithTemporary(const std::string &temporary, const std::string &target, bool lasting);
// Opens an existing file for binary reading without blocking, whatever it is (a named pipe opens at once and
// is refused by its kind); a descriptor for read/fstat/close, or -1.
int OpenWithoutBlocking(const char *path);
