// Crash-safe replacement of a file: write a temporary sibling, flush it to disk, rename it over the target.
#include "platform/stdio/atomic_file.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string DirectoryOf(const std::string &path)
{
    const std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename itself is only durable once the directory entry is on disk.
void SyncDirectory(const std::string &dir)
{
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

CAtomicFile::CAtomicFile(const char *path) : m_path(path), m_tempPath(std::string(path) + ".XXXXXX")
{
    const int fd = mkstemp(&m_tempPath[0]);
    if (fd < 0) {
        m_tempPath.clear();
        return;
    }
    fchmod(fd, 0644);
    m_stream = fdopen(fd, "w");
    if (!m_stream) {
        close(fd);
        unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

CAtomicFile::~CAtomicFile()
{
    Discard();
}

bool CAtomicFile::Commit()
{
    if (!m_stream)
        return false;
    const bool written = fflush(m_stream) == 0 && !ferror(m_stream) && fsync(fileno(m_stream)) == 0;
    const bool closed = fclose(m_stream) == 0;
    m_stream = nullptr;
    if (!written || !closed || rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        unlink(m_tempPath.c_str());
        m_tempPath.clear();
        return false;
    }
    m_tempPath.clear();
    SyncDirectory(DirectoryOf(m_path));
    return true;
}

void CAtomicFile::Discard()
{
    if (m_stream) {
        fclose(m_stream);
        m_stream = nullptr;
    }
    if (!m_tempPath.empty()) {
        unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}
