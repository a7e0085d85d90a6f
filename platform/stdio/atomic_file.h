// Writing a file so that a crash at any moment leaves either the old or the new complete version:
// the text goes to a new file beside the target, which is flushed and then renamed over it.
#pragma once

#include <cstdio>
#include <string>

class CAtomicFile {
public:
    explicit CAtomicFile(const char *path);
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile &) = delete;
    CAtomicFile &operator=(const CAtomicFile &) = delete;

    // The stream to write to; null when the new file could not be made.
    FILE *Stream() const { return m_stream; }
    // Makes the written text the file's content; false (and the old file untouched) on any error.
    bool Commit();

private:
    void Discard();

    std::string m_path;
    std::string m_tempPath;
    FILE *m_stream = nullptr;
};
