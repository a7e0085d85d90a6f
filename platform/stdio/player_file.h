// The player's small files (settings, alarm, high scores) read and saved so that none is ever lost: only a file
// that does not exist is missing; one that exists but cannot be read is never written over; a damaged one is
// put aside before it is replaced; a save that fails is told and its bytes kept to be written again.
#pragma once

#include <cstddef>
#include <string>

// No player file is larger; anything over this is damaged (a table is a few hundred bytes).
constexpr size_t kPlayerFileLimit = 64 * 1024;

struct PlayerFile {
    enum Kind {
        Read,       // `bytes` holds the whole file
        Missing,    // no such file
        Unreadable, // it exists but cannot be read: `cause` says why
        TooLarge,   // a regular file over the limit, left unread
    } kind = Missing;
    std::string bytes;
    std::string cause;
};

// Reads the whole file, at most `limit` bytes, never waiting: only a regular file is read.
PlayerFile ReadPlayerFile(const char *path, size_t limit = kPlayerFileLimit);

// Reads a settings file (the alarm, the level and detail, the device choice: `what`). One that cannot be read is
// said once and left as it is (Unreadable); one too large is damaged and put aside, and then Missing, so the
// caller's defaults replace it.
PlayerFile ReadPlayerSettings(const char *path, const char *what);

// The file's absolute name: the working folder may change between a save and its retry.
std::string PlayerFilePath(const char *path);

// Moves a damaged file aside as "<name>.damaged" (the older ones as .damaged-2 and .damaged-3, the oldest
// dropped), so that the file can be replaced without destroying what it held. False, with `cause` set and the
// file where it was, when it cannot be moved.
bool KeepDamagedFile(const char *path, std::string &cause);

// Saves `bytes` as the whole file, safely (a new file, then the move over the old one). Refuses to replace a
// file that exists but cannot be read. On failure the player is told what (`what`, e.g. "the alarm cannot be
// saved") and why, and the bytes are kept to be written again at the next save of any player file and by
// SaveOwedFiles; a later save of the same file replaces them. False when not saved.
bool SavePlayerFile(const char *path, const std::string &bytes, const char *what);
// Writes the bytes of every save that failed before; true when none is left owed.
bool SaveOwedFiles();
// The cause a save of the file would be refused for: the file exists but cannot be read. Empty when none.
std::string CannotReplace(const char *path);
// Writes `bytes` safely as the file; false with `cause` set when it cannot be done. Nothing is told or kept.
bool WritePlayerFile(const char *path, const std::string &bytes, std::string &cause);
