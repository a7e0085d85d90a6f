// Crash-safe replacement of a file: write a temporary sibling, flush it to disk, move it over the target.
#include "platform/stdio/atomic_file.h"

#include "platform/stdio/durable_file.h"
#include "platform/stdio/file_faults.h"
#include "platform/stdio/player_folder.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Temporaries are named after their target, so a reader of the folder sees whose they are.
constexpr char kTemporaryMark[] = ".saving-";

// The name mkstemp makes from the target's name: the mark, then six letters or digits.
bool IsTemporaryOf(const char *entry, const std::string &name)
{
    const size_t mark = sizeof kTemporaryMark - 1;
    if (std::strlen(entry) != name.size() + mark + 6 || name.compare(0, name.size(), entry, name.size()) != 0 ||
        std::strncmp(entry + name.size(), kTemporaryMark, mark) != 0)
        return false;
    for (size_t i = name.size() + mark; entry[i]; ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i])))
            return false;
    return true;
}

// A program killed while writing leaves its temporary behind. Once one is old enough that no write can still be
// under way (a save takes milliseconds), it goes with the next successful save of the same file.
void RemoveStaleTemporaries(const std::filesystem::path &target)
{
    namespace fs = std::filesystem;
    constexpr std::chrono::seconds kStaleAge(60);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string name = target.filename().string();
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator entry(dir, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code entryError;
        if (IsTemporaryOf(entry->path().filename().string().c_str(), name) &&
            entry->symlink_status(entryError).type() == fs::file_type::regular &&
            now - entry->last_write_time(entryError) >= kStaleAge && !entryError)
            fs::remove(entry->path(), entryError);
    }
}

} // namespace

CAtomicFile::CAtomicFile(const char *path, Durability durability)
    : m_path(path), m_tempPath(std::string(path) + kTemporaryMark + "XXXXXX"), m_lasting(durability == Lasting)
{
    m_stream = CreateTemporaryFile(m_tempPath);
    if (!m_stream) {
        m_error = errno ? errno : EIO;
        m_tempPath.clear();
    }
}

CAtomicFile::~CAtomicFile() { Discard(); }

bool CAtomicFile::Commit()
{
    if (!m_stream)
        return false;
    errno = 0;
    const bool written = !FailsAsInjected(FileStep::Write) && fflush(m_stream) == 0 && !ferror(m_stream) &&
                         (!m_lasting || (!FailsAsInjected(FileStep::Sync) && SyncToDisk(m_stream)));
    const int writeError = errno;
    const bool closed = fclose(m_stream) == 0;
    m_stream = nullptr;
    if (!written || !closed || FailsAsInjected(FileStep::Rename) ||
        !ReplaceWithTemporary(m_tempPath, m_path, m_lasting)) {
        // The first step that failed says why; a stream error without errno is a write that failed.
        m_error = !written ? writeError : errno;
        if (!m_error)
            m_error = EIO;
        std::remove(m_tempPath.c_str());
        m_tempPath.clear();
        return false;
    }
    m_tempPath.clear();
    RemoveStaleTemporaries(m_path);
    KeepSavedFile(m_path);
    return true;
}

void CAtomicFile::Discard()
{
    if (m_stream) {
        fclose(m_stream);
        m_stream = nullptr;
    }
    if (!m_tempPath.empty()) {
        std::remove(m_tempPath.c_str());
        m_tempPath.clear();
    }
}
