// The safe save's steps on Windows: mkstemp from the C runtime, _commit to flush the file's buffers to the
// disk, and MoveFileEx, since the C library's rename refuses to replace an existing file.
#include "platform/stdio/durable_file.h"

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>

FILE *CreateTemporaryFile(std::string &path)
{
    std::string name = path;
    const int fd = mkstemp(&name[0]);
    if (fd < 0)
        return nullptr;
    FILE *stream = _fdopen(fd, "wb");
    if (!stream) {
        _close(fd);
        std::remove(name.c_str());
        return nullptr;
    }
    path = name;
    return stream;
}

bool SyncToDisk(FILE *stream) { return _commit(_fileno(stream)) == 0; }

bool ReplaceWithTemporary(const std::string &temporary, const std::string &target, bool lasting)
{
    if (MoveFileExA(temporary.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | (lasting ? MOVEFILE_WRITE_THROUGH : 0)))
        return true;
    // The caller says why in the C library's words.
    const DWORD error = GetLastError();
    errno = error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL        ? ENOSPC
            : error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? EACCES
                                                                               : EIO;
    return false;
}

// Windows has no named pipes among a folder's files, so a plain open never waits.
int OpenWithoutBlocking(const char *path) { return _open(path, _O_RDONLY | _O_BINARY); }
