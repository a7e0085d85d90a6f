// One high-score table of five entries per game kind and level, kept in a small text file with a check line
// that makes hand edits reset the table.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct ScoreEntry {
    int32_t score = 0;
    // Bytes as typed, in the program's single-byte code page; any length a hand-edited file may hold.
    std::string name = "<EMPTY>";
};

class CScoreTable {
public:
    enum { MaxEntries = 50 };

    // Loads the file, or writes a table of default entries when it is missing, short or altered.
    CScoreTable(const char *fileName, int count);

    void Load(const char *fileName, int count);
    // True when the score would push out the last entry: strictly greater than its score.
    bool Qualifies(int32_t score) const;
    // Replaces the last entry, sorts and saves.
    void Insert(const char *name, int32_t score);
    // The score of entry i in decimal without leading zeros.
    std::string ScoreText(int i) const;
    // Writes the file; false when it could not be written (the table in memory stays as it is).
    bool Save() const;

    const char *fileName = nullptr; // not owned: a constant string
    int32_t count = 0;
    ScoreEntry entries[MaxEntries];

private:
    void SetDefaults();
    void Sort();
    bool Read(FILE *file);
};

// The check token of one entry: its name's byte values, each printed as a signed char, then its check number.
std::string ScoreCheckToken(const ScoreEntry &entry, int index);
