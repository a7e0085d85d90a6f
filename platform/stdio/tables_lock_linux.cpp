// The tables' hold on Linux: flock on the folder itself, so no lock file is left among the player's files;
// the kernel lets go when the program ends, however it ends.
#include "platform/stdio/tables_lock.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

std::string FolderOf(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    if (!slash)
        return ".";
    return slash == path ? "/" : std::string(path, slash);
}

} // namespace

CTablesLock::CTablesLock(const char *tablePath, std::chrono::milliseconds longestWait)
{
    const int fd = open(FolderOf(tablePath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        m_cause = std::strerror(errno);
        return;
    }
    const auto until = std::chrono::steady_clock::now() + longestWait;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= until) {
            m_cause = errno == EWOULDBLOCK ? "another copy of the game keeps the tables locked" : std::strerror(errno);
            close(fd);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    m_handle = fd;
    m_held = true;
}

CTablesLock::~CTablesLock()
{
    if (m_handle >= 0)
        close(static_cast<int>(m_handle));
}
