// High-score tables: the text file with its check line, loading and checking, sorting and crash-safe saving.
#include "game/score_table.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/stdio/atomic_file.h"

namespace {

// A name longer than this cannot come from the game (it writes at most seven bytes); such a file is treated
// as altered so that a huge or endless file costs bounded memory.
constexpr size_t kMaxNameBytes = size_t(1) << 20;

// Reads a file as the C library's text mode does on the system that wrote the first tables: a carriage
// return before a line feed is part of the line end, so tables written there load unchanged here.
class CTextReader {
public:
    explicit CTextReader(FILE *file) : m_file(file) {}

    int Get()
    {
        int c = std::getc(m_file);
        if (c == '\r') {
            const int next = std::getc(m_file);
            if (next == '\n')
                return '\n';
            if (next != EOF)
                std::ungetc(next, m_file);
        }
        return c;
    }

private:
    FILE *m_file;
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

    bool loaded = false;
    if (FILE *file = std::fopen(fileName, "rb")) {
        loaded = Read(file);
        std::fclose(file);
    }
    if (!loaded) {
        SetDefaults();
        Save();
    }
}

bool CScoreTable::Read(FILE *file)
{
    CTextReader reader(file);
    std::string expected[MaxEntries];
    for (int i = 0; i < count; ++i) {
        ScoreEntry entry;
        entry.name.clear();
        int c;
        while ((c = reader.Get()) != '\t') {
            if (c == EOF || entry.name.size() >= kMaxNameBytes)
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
        expected[i] = ScoreCheckToken(entry, i);
        entries[i] = std::move(entry);
    }
    for (int i = 0; i < count; ++i)
        if (!TokenMatches(reader, expected[i]))
            return false;
    return !std::ferror(file);
}

bool CScoreTable::Save() const
{
    CAtomicFile file(fileName);
    FILE *out = file.Stream();
    if (!out)
        return false;
    // Names go out byte for byte (not with "%s"), so whatever a table holds reads back the same.
    for (int i = 0; i < count; ++i) {
        std::fwrite(entries[i].name.data(), 1, entries[i].name.size(), out);
        std::fprintf(out, "\t%d\n", static_cast<int>(entries[i].score));
    }
    for (int i = 0; i < count; ++i)
        std::fprintf(out, "%s ", ScoreCheckToken(entries[i], i).c_str());
    return file.Commit();
}

bool CScoreTable::Qualifies(int32_t score) const { return count > 0 && score > entries[count - 1].score; }

// Equal scores are exchanged too: a new score goes before older equal ones, and a run of equal older
// scores comes out reversed. Both are how the tables have always behaved.
void CScoreTable::Sort()
{
    for (int i = 1; i < count; ++i)
        for (int j = 0; j < i; ++j)
            if (entries[i].score >= entries[j].score)
                std::swap(entries[i], entries[j]);
}

void CScoreTable::Insert(const char *name, int32_t score)
{
    if (count == 0)
        return;
    entries[count - 1].name = name ? name : "";
    entries[count - 1].score = score;
    Sort();
    Save();
}

std::string CScoreTable::ScoreText(int i) const
{
    if (i < 0 || i >= count)
        return std::string();
    return std::to_string(entries[i].score);
}
