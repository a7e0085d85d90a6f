// The headless driver's sound log: one line "TICK INDEX NAME VOICE" for every sound the game plays on a clip, TICK
// counted from 1 as the state file counts ticks, VOICE the clip's buffer (0 to 4). The file replaces any older one
// crash-safely when the run ends.
#pragma once

#include "platform/stdio/atomic_file.h"
#include "platform/win32/win32_types.h"

class CSoundLog {
public:
    explicit CSoundLog(const char *path) : m_file(path), m_good(m_file.Stream() != nullptr) {}

    // False when the file could not be made or a line could not be written.
    bool IsGood() const { return m_good; }
    void Add(long tick, int index, DWORD voice);
    bool Finish() { return m_good && m_file.Commit(); }

private:
    CAtomicFile m_file;
    bool m_good;
};
