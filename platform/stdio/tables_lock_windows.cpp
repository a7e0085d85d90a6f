// The tables' hold on Windows: LockFileEx on a lock file beside the tables (a folder cannot be locked there);
// the system lets go when the program ends, however it ends.
#include "platform/stdio/tables_lock.h"

#include <windows.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

const char kLockName[] = "tables.lock";

// Both separators count and the later one wins, so "a/b\t.dat" gives "a/b\tables.lock"; a bare
// file name gives the lock file in the working folder.
std::string LockPathBeside(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    const char *backslash = std::strrchr(path, '\\');
    if (!slash || (backslash && backslash > slash))
        slash = backslash;
    return slash ? std::string(path, slash + 1) + kLockName : std::string(kLockName);
}

} // namespace

CTablesLock::CTablesLock(const char *tablePath, std::chrono::milliseconds longestWait)
{
    // Sharing is fully open so that a second copy can open the file too and wait; only the byte
    // lock below excludes it. A file left from an earlier run is simply reused.
    HANDLE file = CreateFileA(LockPathBeside(tablePath).c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        m_cause = "the lock file cannot be opened";
        return;
    }
    const auto until = std::chrono::steady_clock::now() + longestWait;
    for (;;) {
        OVERLAPPED at = {};
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
            break;
        // The deadline is checked after a failed try, so even a zero wait makes one attempt.
        if (GetLastError() != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= until) {
            m_cause = "another copy of the game keeps the tables locked";
            CloseHandle(file);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    m_handle = reinterpret_cast<long long>(file);
    m_held = true;
}

CTablesLock::~CTablesLock()
{
    // Without the hold, the constructor has already closed any handle it opened.
    if (!m_held)
        return;
    HANDLE file = reinterpret_cast<HANDLE>(m_handle);
    OVERLAPPED at = {};
    // The range must match the one locked: one byte at offset 0.
    UnlockFileEx(file, 0, 1, 0, &at);
    CloseHandle(file);
}
