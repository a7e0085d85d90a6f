// The game is a Windows program without a console window of its own. Started from a command prompt, though, its
// help, version, errors and the headless driver's output belong in that prompt: before main runs, a program whose
// standard output leads nowhere joins its parent's console, if it has one. Output already sent to a file or a
// pipe stays there, and a start from Explorer opens no console at all.
#include <windows.h>

#include <cstdio>

namespace {

bool Unconnected(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}

[[maybe_unused]] const bool joined = [] {
    const bool outputMissing = Unconnected(STD_OUTPUT_HANDLE);
    const bool errorMissing = Unconnected(STD_ERROR_HANDLE);
    if (!(outputMissing || errorMissing) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    if (outputMissing)
        std::freopen("CONOUT$", "w", stdout);
    if (errorMissing)
        std::freopen("CONOUT$", "w", stderr);
    return true;
}();

} // namespace
