// RIFF WAVE files of 16-bit PCM written as a run's sound goes by: the samples are appended as they come, and
// the file replaces any older one (crash-safely) only once it is finished with its sizes in the header.
#pragma once

#include "platform/stdio/atomic_file.h"
#include "platform/win32/win32_types.h"

#include <cstdint>

class CWaveFileWriter {
public:
    CWaveFileWriter(const char *path, DWORD samplesPerSec, WORD channels);
    CWaveFileWriter(const CWaveFileWriter &) = delete;
    CWaveFileWriter &operator=(const CWaveFileWriter &) = delete;

    // False when the new file could not be made or a write has failed.
    bool IsGood() const { return m_good; }
    // Appends `frames` frames of interleaved samples.
    void Write(const int16_t *samples, DWORD frames);
    // Puts the header's sizes in and the file in place; false, leaving any older file untouched, on any error
    // or when the data has outgrown the 32-bit sizes of a WAVE file.
    bool Finish();

private:
    bool WriteHeader();

    CAtomicFile m_file;
    const DWORD m_samplesPerSec;
    const WORD m_channels;
    uint64_t m_dataBytes = 0;
    bool m_good;
};
