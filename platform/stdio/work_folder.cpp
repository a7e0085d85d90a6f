// The working folder through the C library's POSIX calls, which Linux, the browser and mingw's runtime all have.
#include "platform/stdio/work_folder.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

std::string WorkingFolder()
{
    char folder[PATH_MAX];
    return getcwd(folder, sizeof folder) ? folder : std::string();
}

bool EnterFolder(const std::string &folder) { return chdir(folder.c_str()) == 0; }

bool PathExists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

bool IsReadableFile(const std::string &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), R_OK) == 0;
}

bool IsFolder(const std::string &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
