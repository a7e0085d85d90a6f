// The safe save's steps on POSIX systems: mkstemp, fsync, and rename followed by a sync of the folder.
#include "platform/stdio/durable_file.h"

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

FILE *CreateTemporaryFile(std::string &path)
{
    std::string name = path;
    const int fd = mkstemp(&name[0]);
    if (fd < 0)
        return nullptr;
    // mkstemp makes the file private; a saved file is as readable as one written with fopen.
    fchmod(fd, 0644);
    FILE *stream = fdopen(fd, "wb");
    if (!stream) {
        close(fd);
        unlink(name.c_str());
        return nullptr;
    }
    path = name;
    return stream;
}

bool SyncToDisk(FILE *stream) { return fsync(fileno(stream)) == 0; }

bool ReplaceWithTemporary(const std::string &temporary, const std::string &target, bool lasting)
{
    if (rename(temporary.c_str(), target.c_str()) != 0)
        return false;
    if (lasting)
        SyncDirectory(DirectoryOf(target));
    return true;
}

int OpenWithoutBlocking(const char *path) { return open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); }
