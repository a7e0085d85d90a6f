// The program's folder on Windows, from the module file name of the running .exe; its backslashes become '/',
// which Windows accepts as well, so the media lookup joins names the same way on every target.
#include "platform/stdio/program_folder.h"

#include <windows.h>

#include <algorithm>

std::string ProgramFolder()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
    if (length == 0 || length >= sizeof(path))
        return {};
    std::string folder(path, length);
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder.substr(0, folder.find_last_of('/') + 1);
}
