// High-score tables: the text file with its check line, loading and checking, sorting, and saving that merges
// into the file as it is on disk under the tables' lock and keeps what the disk would not take.
#include "game/score_table.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <utility>

#include "platform/stdio/file_notices.h"
#include "platform/stdio/player_file.h"
#include "platform/stdio/tables_lock.h"

namespace {

// Reads a file's bytes as the C library's text mode does on the system that wrote the first tables: a carriage
// return before a line feed is part of the line end, so tables written there load unchanged here.
class CTextReader {
public:
    explicit CTextReader(const std::string &bytes) : m_bytes(bytes) {}

    int Get()
    {
        if (m_at >= m_bytes.size())
            return EOF;
        const int c = static_cast<unsigned char>(m_bytes[m_at++]);
        if (c == '\r' && m_at < m_bytes.size() && m_bytes[m_at] == '\n') {
            ++m_at;
            return '\n';
        }
        return c;
    }

private:
    const std::string &m_bytes;
    size_t m_at = 0;
};

// The check number: score and index mixed by one fixed rule, in unsigned arithmetic so any score is defined.
int32_t CheckNumber(int32_t score, int index)
{
    uint32_t v = static_cast<uint32_t>(score) * 2654435761u;
    v ^= static_cast<uint32_t>(index + 1) * 40503u;
    v = (v ^ (v >> 13)) * 0x5bd1e995u;
    return static_cast<int32_t>(v ^ (v >> 15));
}

// Compares the next whitespace-delimited token of the file with the expected one, without storing it.
bool TokenMatches(CTextReader &reader, const std::string &expected)
{
    int c = reader.Get();
    while (c != EOF && std::isspace(c))
        c = reader.Get();
    if (c == EOF)
        return false;
    size_t matched = 0;
    bool same = true;
    for (; c != EOF && !std::isspace(c); c = reader.Get()) {
        if (same && (matched >= expected.size() || expected[matched] != static_cast<char>(c)))
            same = false;
        ++matched;
    }
    return same && matched == expected.size();
}

using Entries = std::vector<ScoreEntry>;

// How long a save waits for another copy's save, and a start (six tables, before the first tick) much less.
constexpr std::chrono::milliseconds kSaveWait(3000), kLoadWait(150);

// The entries of a whole, unaltered file; false for a short or altered one.
bool ParseTable(const std::string &bytes, int count, Entries &entries)
{
    CTextReader reader(bytes);
    entries.assign(static_cast<size_t>(count), ScoreEntry());
    std::vector<std::string> expected(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        ScoreEntry &entry = entries[static_cast<size_t>(i)];
        entry.name.clear();
        int c;
        while ((c = reader.Get()) != '\t') {
            if (c == EOF)
                return false;
            entry.name += static_cast<char>(c);
        }
        // Every byte up to the line end counts as a digit, as the first tables were read; the check token
        // catches anything that is not the number written.
        uint32_t value = 0;
        while ((c = reader.Get()) != '\n') {
            if (c == EOF)
                return false;
            value = value * 10u + static_cast<uint32_t>(c - '0');
        }
        entry.score = static_cast<int32_t>(value);
        expected[static_cast<size_t>(i)] = ScoreCheckToken(entry, i);
    }
    for (int i = 0; i < count; ++i)
        if (!TokenMatches(reader, expected[static_cast<size_t>(i)]))
            return false;
    return true;
}

std::string TableText(const ScoreEntry *entries, int count)
{
    // Names go out byte for byte (not with "%s"), so whatever a table holds reads back the same.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += entries[i].name + "\t" + std::to_string(entries[i].score) + "\n";
    for (int i = 0; i < count; ++i)
        text += ScoreCheckToken(entries[i], i) + " ";
    return text;
}

// Equal scores are exchanged too: a new score goes before older equal ones, and a run of equal older
// scores comes out reversed. Both are how the tables have always behaved.
void SortEntries(ScoreEntry *entries, int count)
{
    for (int i = 1; i < count; ++i)
        for (int j = 0; j < i; ++j)
            if (entries[i].score >= entries[j].score)
                std::swap(entries[i], entries[j]);
}

void PutLast(ScoreEntry *entries, int count, const ScoreEntry &entry)
{
    entries[count - 1] = entry;
    SortEntries(entries, count);
}

// The entries the disk has not taken yet, by the table file's absolute name. They outlive the table objects:
// the game is made anew with every device, and an entry refused before is shown and saved by the next one.
struct OwedTable {
    int count = 0;
    Entries onDisk;        // the file as this copy last read or wrote it, before the owed entries
    Entries entries;       // oldest first
    std::string toldCause; // a retry that fails the same way is not told again
};

bool SameEntries(const Entries &a, const Entries &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const ScoreEntry &x, const ScoreEntry &y) { return x.score == y.score && x.name == y.name; });
}
std::map<std::string, OwedTable> &OwedTables()
{
    static std::map<std::string, OwedTable> owed;
    return owed;
}

// Under the lock, the owed entries of `path` join the table on disk. `known` is the table as this copy knows
// it, owed entries included: while the file still holds what this copy last saw there, or is missing or
// damaged, `known` is written as it stands; once another copy has saved into it, each owed entry goes in the
// way Insert puts one in, as long as it still qualifies there, so no score of either copy is pushed out by a
// lower one. `known` becomes what the file holds once saved. Empty when saved; otherwise why not.
std::string SaveOwedTable(const std::string &path, OwedTable &owed, Entries &known)
{
    CTablesLock lock(path.c_str(), kSaveWait);
    if (!lock.Held())
        return lock.Cause();
    const PlayerFile file = ReadPlayerFile(path.c_str());
    Entries table;
    std::string cause;
    if (file.kind == PlayerFile::Unreadable)
        return "the file there cannot be read and is not written over: " + file.cause;
    if (file.kind == PlayerFile::Read && ParseTable(file.bytes, owed.count, table)) {
        if (SameEntries(table, owed.onDisk))
            table = known;
        else
            for (const ScoreEntry &entry : owed.entries)
                if (entry.score > table.back().score)
                    PutLast(table.data(), owed.count, entry);
    } else {
        if (file.kind != PlayerFile::Missing && !KeepDamagedFile(path.c_str(), cause))
            return "the damaged file there cannot be put aside: " + cause;
        table = known;
    }
    if (!WritePlayerFile(path.c_str(), TableText(table.data(), owed.count), cause))
        return cause;
    known = std::move(table);
    return std::string();
}

// Saves the owed entries of one table file; `known` as in SaveOwedTable, or null for the file as last seen with
// the owed entries put in. True when nothing of it is owed any more.
bool SaveOwed(const std::string &path, Entries *known)
{
    auto found = OwedTables().find(path);
    if (found == OwedTables().end())
        return true;
    OwedTable &owed = found->second;
    Entries table;
    if (known)
        table = *known;
    else {
        table = owed.onDisk;
        for (const ScoreEntry &entry : owed.entries)
            PutLast(table.data(), owed.count, entry);
    }
    const std::string cause = SaveOwedTable(path, owed, table);
    if (cause.empty()) {
        if (known)
            *known = std::move(table);
        OwedTables().erase(found);
        return true;
    }
    if (cause != owed.toldCause)
        TellFileProblem(
            FileProblemText(path, "the high score cannot be saved; it is kept, to be saved again later", cause));
    owed.toldCause = cause;
    return false;
}

} // namespace

std::string ScoreCheckToken(const ScoreEntry &entry, int index)
{
    std::string token;
    char number[16];
    for (const char byte : entry.name) {
        std::snprintf(number, sizeof number, "%d", static_cast<int>(static_cast<signed char>(byte)));
        token += number;
    }
    std::snprintf(number, sizeof number, "%d", static_cast<int>(CheckNumber(entry.score, index)));
    token += number;
    return token;
}

bool SaveOwedScores()
{
    // A copy of the names: each save changes the list.
    std::vector<std::string> paths;
    for (const auto &owed : OwedTables())
        paths.push_back(owed.first);
    bool all = true;
    for (const std::string &path : paths)
        all = SaveOwed(path, nullptr) && all;
    return all;
}

CScoreTable::CScoreTable(const char *fileName, int count) { Load(fileName, count); }

void CScoreTable::SetDefaults()
{
    for (ScoreEntry &entry : entries)
        entry = ScoreEntry();
}

void CScoreTable::Load(const char *fileName_, int count_)
{
    SetDefaults();
    fileName = fileName_;
    count = std::clamp(count_, 0, static_cast<int>(MaxEntries));
    m_path = PlayerFilePath(fileName);

    {
        // Without the lock (another copy hangs in a save) the file is still read, but nothing is written.
        CTablesLock lock(fileName, kLoadWait);
        const PlayerFile file = ReadPlayerFile(fileName);
        Entries loaded;
        std::string cause;
        if (file.kind == PlayerFile::Read && ParseTable(file.bytes, count, loaded))
            std::copy(loaded.begin(), loaded.end(), entries);
        else if (file.kind == PlayerFile::Unreadable)
            TellFileProblemOnce(FileProblemText(
                m_path, "the high scores cannot be read; the table starts empty and the file is left as it is",
                file.cause));
        else if (lock.Held() && file.kind != PlayerFile::Missing && !KeepDamagedFile(fileName, cause))
            TellFileProblemOnce(FileProblemText(m_path,
                                                "the high scores are damaged and cannot be put aside; the table starts "
                                                "empty and the file is left as it is",
                                                cause));
        // A missing file, or a damaged one now put aside, is written with default entries at once; if that fails
        // nothing is lost, and the first score saved tries again.
        else if (lock.Held())
            WritePlayerFile(fileName, TableText(entries, count), cause);
    }
    m_onDisk.assign(entries, entries + count);
    // Entries an earlier table of this file could not save show here too.
    const auto owed = OwedTables().find(m_path);
    if (owed != OwedTables().end() && owed->second.count == count)
        for (const ScoreEntry &entry : owed->second.entries)
            PutLast(entries, count, entry);
}

bool CScoreTable::Qualifies(int32_t score) const { return count > 0 && score > entries[count - 1].score; }

void CScoreTable::Insert(const char *name, int32_t score)
{
    if (count == 0)
        return;
    ScoreEntry entry;
    entry.name = name ? name : "";
    entry.score = score;
    OwedTable &owed = OwedTables()[m_path];
    if (owed.entries.empty()) {
        owed.count = count;
        owed.onDisk = m_onDisk;
    }
    PutLast(entries, count, entry);
    owed.entries.push_back(entry);
    SaveOwedEntries();
    // The next save of any table is also the next try for the others.
    SaveOwedScores();
}

void CScoreTable::SaveOwedEntries()
{
    Entries known(entries, entries + count);
    if (SaveOwed(m_path, &known))
        m_onDisk = known;
    std::copy(known.begin(), known.end(), entries);
}

bool CScoreTable::Owed() const { return OwedTables().count(m_path) != 0; }

std::string CScoreTable::ScoreText(int i) const
{
    if (i < 0 || i >= count)
        return std::string();
    return std::to_string(entries[i].score);
}
