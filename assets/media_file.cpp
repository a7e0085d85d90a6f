// The media-file lookup: the working directory, then the media folder beside the program or installed with it.
#include "assets/media_file.h"

#include "assets/text_copy.h"
#include "platform/stdio/program_folder.h"
#include "platform/stdio/work_folder.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string FindMediaFolder()
{
    // An environment value is taken as it is, with no check that the folder exists, and the search
    // beside the executable is then skipped.
    if (const char *env = std::getenv("EGGCATCH_MEDIA"); env && *env) {
        std::string folder(env);
        return folder.back() == '/' ? folder : folder + '/';
    }
    const std::string exe = ProgramFolder();
    if (exe.empty())
        return {};
    for (const char *candidate : {"media/", "../media/", "../share/eggcatch/media/"})
        if (IsFolder(exe + candidate))
            return exe + candidate;
    return {};
}

bool StoreResult(char *result, size_t resultSize, const std::string &path)
{
    // The extra one is the terminator: a buffer of 260 takes a path of at most 259 characters.
    if (path.size() + 1 > resultSize)
        return false;
    std::memcpy(result, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

const char *MediaFolder()
{
    // The search runs once, on the first call; a later change of the environment has no effect,
    // and the returned pointer stays valid.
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
        const std::string cwd = WorkingFolder();
        if (cwd.empty())
            return E_FAIL;
        fullPath = cwd + '/' + fullPath;
    }
    if (fullPath.size() > 1023)
        return E_FAIL;
    // "/a/b/egg.x" gives "egg.x"; a name ending in '/' gives an empty part, which rules out every
    // candidate below.
    const std::string namePart = fullPath.substr(fullPath.find_last_of('/') + 1);

    // A readable candidate too long for the buffer is passed over and the next one tried.
    for (const std::string &candidate : {fullPath, namePart, MediaFolder() + namePart})
        if (!namePart.empty() && IsReadableFile(candidate) && StoreResult(result, resultSize, candidate))
            return S_OK;
    // The name itself is still handed back, cut to fit: LoadTextureFromResource ignores the
    // failure and uses it as the resource's name.
    CopyText(result, name, static_cast<int>(resultSize < INT_MAX ? resultSize : INT_MAX));
    return E_FAIL;
}
