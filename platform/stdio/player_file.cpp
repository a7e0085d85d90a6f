// Reading and saving the player's files: the bounded read that never blocks, damaged files put aside, and the
// one save path with the saves still owed.
#include "platform/stdio/player_file.h"

#include "platform/stdio/atomic_file.h"
#include "platform/stdio/durable_file.h"
#include "platform/stdio/file_faults.h"
#include "platform/stdio/file_notices.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// How many damaged versions of one file are kept beside it, the newest first.
constexpr int kDamagedKept = 3;

std::string DamagedName(const std::string &path, int age)
{
    return path + ".damaged" + (age > 1 ? "-" + std::to_string(age) : std::string());
}

// The saves that failed, by absolute path (the working folder may change between a save and its retry),
// with their bytes and what they were for.
struct OwedSave {
    std::string bytes;
    std::string what;
    std::string cause; // as last told, so a retry that fails the same way is not told again
};
std::map<std::string, OwedSave> &OwedSaves()
{
    static std::map<std::string, OwedSave> owed;
    return owed;
}

// A save that cannot be made: said, and its bytes kept for the next try.
bool SaveOrOwe(const std::string &path, const std::string &bytes, const std::string &what)
{
    std::string cause = CannotReplace(path.c_str());
    if (!cause.empty())
        cause = "the file there cannot be read and is not written over: " + cause;
    else if (WritePlayerFile(path.c_str(), bytes, cause)) {
        OwedSaves().erase(path);
        return true;
    }
    const auto known = OwedSaves().find(path);
    if (known == OwedSaves().end() || known->second.cause != cause)
        TellFileProblem(FileProblemText(path, what + "; kept, to be saved again later", cause));
    OwedSaves()[path] = {bytes, what, cause};
    return false;
}

} // namespace

PlayerFile ReadPlayerFile(const char *path, size_t limit)
{
    PlayerFile file;
    const int fd = FailsAsInjected(FileStep::Open) ? -1 : OpenWithoutBlocking(path);
    if (fd < 0) {
        if (errno == ENOENT)
            return file;
        file.kind = PlayerFile::Unreadable;
        file.cause = std::strerror(errno);
        return file;
    }
    struct stat status = {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        file.kind = PlayerFile::Unreadable;
        file.cause = S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file";
        close(fd);
        return file;
    }
    if (status.st_size > 0 && static_cast<unsigned long long>(status.st_size) > limit) {
        file.kind = PlayerFile::TooLarge;
        close(fd);
        return file;
    }
    // Read to the end, which may lie past the size seen if the file grows meanwhile: never beyond the limit.
    file.kind = PlayerFile::Read;
    char buffer[16384];
    for (;;) {
        const ssize_t got = FailsAsInjected(FileStep::Read) ? -1 : read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            file.kind = PlayerFile::Unreadable;
            file.cause = std::strerror(errno);
            file.bytes.clear();
            break;
        }
        if (got == 0)
            break;
        file.bytes.append(buffer, static_cast<size_t>(got));
        if (file.bytes.size() > limit) {
            file.kind = PlayerFile::TooLarge;
            file.bytes.clear();
            break;
        }
    }
    close(fd);
    return file;
}

std::string PlayerFilePath(const char *path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? std::string(path) : absolute.string();
}

PlayerFile ReadPlayerSettings(const char *path, const char *what)
{
    PlayerFile file = ReadPlayerFile(path);
    std::string cause;
    if (file.kind == PlayerFile::TooLarge) {
        if (KeepDamagedFile(path, cause))
            file.kind = PlayerFile::Missing;
        else {
            file.kind = PlayerFile::Unreadable;
            file.cause = "it is too large and cannot be put aside: " + cause;
        }
    }
    if (file.kind == PlayerFile::Unreadable)
        TellFileProblemOnce(FileProblemText(
            PlayerFilePath(path),
            std::string(what) + " cannot be read; the defaults are used and the file is left as it is", file.cause));
    return file;
}

bool KeepDamagedFile(const char *path, std::string &cause)
{
    const std::string name(path);
    std::remove(DamagedName(name, kDamagedKept).c_str());
    for (int age = kDamagedKept - 1; age >= 1; --age)
        std::rename(DamagedName(name, age).c_str(), DamagedName(name, age + 1).c_str());
    if (FailsAsInjected(FileStep::Rename) || std::rename(path, DamagedName(name, 1).c_str()) != 0) {
        cause = std::strerror(errno);
        return false;
    }
    return true;
}

std::string CannotReplace(const char *path)
{
    const PlayerFile file = ReadPlayerFile(path);
    return file.kind == PlayerFile::Unreadable ? file.cause : std::string();
}

bool WritePlayerFile(const char *path, const std::string &bytes, std::string &cause)
{
    CAtomicFile file(path);
    errno = 0;
    if (file.Stream() && std::fwrite(bytes.data(), 1, bytes.size(), file.Stream()) == bytes.size() && file.Commit())
        return true;
    const int error = file.Error() ? file.Error() : errno;
    cause = std::strerror(error ? error : EIO);
    return false;
}

bool SavePlayerFile(const char *path, const std::string &bytes, const char *what)
{
    if (!SaveOrOwe(PlayerFilePath(path), bytes, what))
        return false;
    SaveOwedFiles();
    return true;
}

bool SaveOwedFiles()
{
    // A copy: each save changes the list.
    const std::map<std::string, OwedSave> owed = OwedSaves();
    for (const auto &[path, save] : owed)
        SaveOrOwe(path, save.bytes, save.what);
    return OwedSaves().empty();
}
