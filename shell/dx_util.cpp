// The frame timer, the media-file lookup and the bounded text copy.
#include "shell/dx_util.h"

#include "platform/stdio/program_folder.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The steady clock always has a fine resolution, so the timer keeps clock ticks and needs no millisecond fallback.
struct TimerState {
    using Clock = std::chrono::steady_clock;
    // The moment up to which time has been handed out; TimerElapsed moves it forward.
    Clock::time_point lastElapsed{};
    // Meaningful only while stopped is set.
    Clock::time_point stopTime{};
    bool stopped = false;
};
TimerState timer;

// While stopped, "now" is the stop moment, unless the caller wants the running clock.
TimerState::Clock::time_point TimerNow(bool ignoreStop)
{
    return (timer.stopped && !ignoreStop) ? timer.stopTime : TimerState::Clock::now();
}

bool IsReadableFile(const std::string &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), R_OK) == 0;
}

bool IsDirectory(const std::string &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string FindMediaFolder()
{
    // A non-empty variable wins without a check that the folder exists.
    if (const char *env = std::getenv("EGGCATCH_MEDIA"); env && *env) {
        std::string folder(env);
        return folder.back() == '/' ? folder : folder + '/';
    }
    const std::string exe = ProgramFolder();
    if (exe.empty())
        return {};
    // Joined without a separator, so the program folder has to end in '/'.
    for (const char *candidate : {"media/", "../media/", "../share/eggcatch/media/"})
        if (IsDirectory(exe + candidate))
            return exe + candidate;
    return {};
}

// The terminating zero needs room too: a path of 259 characters just fits into 260. Nothing is
// written when it does not fit.
bool StoreResult(char *result, size_t resultSize, const std::string &path)
{
    if (path.size() + 1 > resultSize)
        return false;
    std::memcpy(result, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

// Moves the reference point to the present, so time spent stopped is not counted.
HRESULT TimerStart()
{
    timer.stopped = false;
    timer.lastElapsed = TimerNow(true);
    return S_OK;
}

// Stopping twice keeps the first moment, because TimerNow returns stopTime by then.
HRESULT TimerStop()
{
    const auto now = TimerNow(false);
    timer.stopTime = now;
    timer.stopped = true;
    timer.lastElapsed = now;
    return S_OK;
}

// Each call consumes the time it reports. While stopped both moments are equal and the result is
// 0.
float TimerElapsed()
{
    const auto now = TimerNow(false);
    const std::chrono::duration<double> elapsed = now - timer.lastElapsed;
    timer.lastElapsed = now;
    return static_cast<float>(elapsed.count());
}

const char *MediaFolder()
{
    // Looked up once, at the first call; the returned pointer stays valid afterwards.
    static const std::string folder = FindMediaFolder();
    return folder.c_str();
}

HRESULT FindMediaFile(char *result, const char *name, size_t resultSize)
{
    if (!result || !name || resultSize == 0)
        return E_INVALIDARG;
    std::string fullPath(name);
    if (fullPath.empty())
        return E_FAIL;
    if (fullPath.front() != '/') {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof(cwd)))
            return E_FAIL;
        fullPath = std::string(cwd) + '/' + fullPath;
    }
    if (fullPath.size() > 1023)
        return E_FAIL;
    const std::string namePart = fullPath.substr(fullPath.find_last_of('/') + 1);

    // The name part is empty when the name ends in '/', and then nothing matches.
    for (const std::string &candidate : {fullPath, namePart, MediaFolder() + namePart})
        if (!namePart.empty() && IsReadableFile(candidate) && StoreResult(result, resultSize, candidate))
            return S_OK;
    // The caller gets the plain name along with the failure, cut to fit.
    CopyText(result, name, static_cast<int>(resultSize < INT_MAX ? resultSize : INT_MAX));
    return E_FAIL;
}

// With length 5, "eggcatch" becomes "eggc" and a zero. Length 0 and values below -1 copy nothing;
// with -1 the target must have room for the whole text.
void CopyText(char *target, const char *source, int length)
{
    if (!target || !source || length == 0)
        return;
    if (length == -1) {
        std::strcpy(target, source);
        return;
    }
    if (length < 0)
        return;
    std::strncpy(target, source, static_cast<size_t>(length));
    target[length - 1] = '\0';
}
