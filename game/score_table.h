// One high-score table of five entries per game kind and level, kept in a small text file with a check line
// that makes hand edits reset the table. No score is lost on the way to the file: a save merges its entries into
// the table as it is on disk, under a lock shared with every other copy of the game; a damaged file is put
// aside before the reset; a file that cannot be read is never written over; and an entry the disk did not take
// stays owed, in memory, until a later save takes it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct ScoreEntry {
    int32_t score = 0;
    // Bytes as typed, in the program's single-byte code page; any length a hand-edited file may hold.
    std::string name = "<EMPTY>";
};

class CScoreTable {
public:
    enum { MaxEntries = 50 };

    // Loads the file, or writes a table of default entries when it is missing, short or altered (an altered
    // file is kept beside as "<name>.damaged" first). A file that cannot be read leaves the defaults in memory
    // and the file as it is, and the player is told.
    CScoreTable(const char *fileName, int count);

    void Load(const char *fileName, int count);
    // True when the score would push out the last entry: strictly greater than its score.
    bool Qualifies(int32_t score) const;
    // Replaces the last entry, sorts and saves. When the save fails, the player is told and the entry is owed:
    // it stays in the table and is saved with the next save of any table and at the program's end.
    void Insert(const char *name, int32_t score);
    // The score of entry i in decimal without leading zeros.
    std::string ScoreText(int i) const;
    // True while an entry of this table is not on disk yet.
    bool Owed() const;

    const char *fileName = nullptr; // not owned: a constant string
    int32_t count = 0;
    ScoreEntry entries[MaxEntries];

private:
    void SetDefaults();
    // Saves the owed entries of this table's file, and the table in memory becomes what the file holds then.
    void SaveOwedEntries();

    std::string m_path;               // the file's absolute name, under which its owed entries are kept
    std::vector<ScoreEntry> m_onDisk; // the file as this table last read or wrote it
};

// Saves the owed entries of every table: before the program ends. True when none is left owed.
bool SaveOwedScores();

// The check token of one entry: its name's byte values, each printed as a signed char, then its check number.
std::string ScoreCheckToken(const ScoreEntry &entry, int index);
