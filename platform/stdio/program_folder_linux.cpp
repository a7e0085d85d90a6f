// The program's folder on Linux, from the kernel's link to the running executable.
#include "platform/stdio/program_folder.h"

#include <climits>
#include <unistd.h>

std::string ProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return {};
    path[length] = '\0';
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('/') + 1);
}
