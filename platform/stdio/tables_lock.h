// An exclusive hold on the high-score tables of one folder, shared by every copy of the game that uses it
// (a double start, two windows, two browser tabs), for as long as the object lives: a save reads the table as
// it is on disk, adds its entries and writes it under the hold, so two copies never lose each other's scores.
// Each target holds it its own way: Linux locks the folder (flock), Windows a lock file beside the tables
// (LockFileEx), the browser takes a Web Lock and reads the table's copy in IndexedDB anew.
#pragma once

#include <chrono>
#include <string>

class CTablesLock {
public:
    // Another copy holds the lock for the milliseconds of one save; one that holds it longer hangs, and is not
    // waited for beyond `longestWait` (the browser's tabs always let go, so they wait as long as it takes).
    CTablesLock(const char *tablePath, std::chrono::milliseconds longestWait);
    ~CTablesLock();
    CTablesLock(const CTablesLock &) = delete;
    CTablesLock &operator=(const CTablesLock &) = delete;

    bool Held() const { return m_held; }
    // Why the hold could not be had; empty while held.
    const std::string &Cause() const { return m_cause; }

private:
    bool m_held = false;
    std::string m_cause;
    long long m_handle = -1;
};
