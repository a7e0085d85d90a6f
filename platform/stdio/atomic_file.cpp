// Crash-safe replacement of a file: write a temporary sibling, flush it to disk, rename it over the target.
#include "platform/stdio/atomic_file.h"

#include "platform/stdio/player_folder.h"

#include <cctype>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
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

// Temporaries are named after their target, so a reader of the folder sees whose they are.
constexpr char kTemporaryMark[] = ".saving-";

// The name mkstemp makes from the target's name: the mark, then six letters or digits.
bool IsTemporaryOf(const char *entry, const std::string &name)
{
    const size_t mark = sizeof kTemporaryMark - 1;
    if (std::strlen(entry) != name.size() + mark + 6 || name.compare(0, name.size(), entry, name.size()) != 0 ||
        std::strncmp(entry + name.size(), kTemporaryMark, mark) != 0)
        return false;
    for (size_t i = name.size() + mark; entry[i]; ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i])))
            return false;
    return true;
}

// A program killed while writing leaves its temporary behind. Once one is old enough that no write can still be
// under way (a save takes milliseconds), it goes with the next successful save of the same file.
void RemoveStaleTemporaries(const std::string &dir, const std::string &name)
{
    constexpr time_t kStaleSeconds = 60;
    DIR *folder = opendir(dir.c_str());
    if (!folder)
        return;
    const time_t now = time(nullptr);
    while (const dirent *entry = readdir(folder)) {
        struct stat info;
        if (IsTemporaryOf(entry->d_name, name) &&
            fstatat(dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            now - info.st_mtime >= kStaleSeconds)
            unlinkat(dirfd(folder), entry->d_name, 0);
    }
    closedir(folder);
}

} // namespace

CAtomicFile::CAtomicFile(const char *path) : m_path(path), m_tempPath(std::string(path) + kTemporaryMark + "XXXXXX")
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
    const std::string dir = DirectoryOf(m_path);
    SyncDirectory(dir);
    const std::string::size_type slash = m_path.find_last_of('/');
    RemoveStaleTemporaries(dir, slash == std::string::npos ? m_path : m_path.substr(slash + 1));
    KeepSavedFile(m_path);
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
