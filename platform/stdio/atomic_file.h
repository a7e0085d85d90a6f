// Writing a file so that a crash at any moment leaves either the old or the new complete version:
// the text goes to a new file beside the target, which is flushed and then renamed over it.
#pragma once

#include <cstdio>
#include <string>

class CAtomicFile {
public:
    // A quick file (one rewritten every tick for a reader beside the program) is still replaced whole, but
    // without waiting for the disk: a crash may leave its older version, never a part of one.
    enum Durability { Lasting, Quick };

    explicit CAtomicFile(const char *path, Durability durability = Lasting);
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile &) = delete;
    CAtomicFile &operator=(const CAtomicFile &) = delete;

    // The stream to write to; null when the new file could not be made.
    FILE *Stream() const { return m_stream; }
    // Makes the written text the file's content; false (and the old file untouched) on any error.
    bool Commit();
    // Why the file could not be made or committed, as an errno value; 0 while nothing failed.
    int Error() const { return m_error; }

private:
    void Discard();

    std::string m_path;
    std::string m_tempPath;
    FILE *m_stream = nullptr;
    bool m_lasting;
    int m_error = 0;
};
