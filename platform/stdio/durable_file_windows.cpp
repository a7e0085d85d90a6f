// The safe save's steps on Windows: mkstemp from the C runtime, _commit to flush the file's buffers to the
// disk, and MoveFileEx, since the C library's rename refuses to replace an existing file.
#include "platform/stdio/durable_file.h"

#include <windows.h>

#include <cstdlib>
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

bool FlushToDisk(FILE *stream) { return fflush(stream) == 0 && !ferror(stream) && _commit(_fileno(stream)) == 0; }

bool ReplaceWithTemporary(const std::string &temporary, const std::string &target)
{
    return MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
