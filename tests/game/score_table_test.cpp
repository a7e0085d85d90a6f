// High-score tables: the file format with its check line, resets on tampering, qualifying, sorting, names
// of any length and files of any content.
#include "game/score_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Each test works in a temporary directory of its own, with the table file at path inside it.
// Constructing a CScoreTable on path loads the file, or writes defaults there when it is missing
// or fails its check. Tests therefore put the file in place first, construct the table, then
// inspect both its entries and the bytes left on disk.
class ScoreTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/scoretable.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/x1a.dat";
    }
    void TearDown() override { std::system(("rm -rf " + dir).c_str()); }

    std::string ReadFile() const
    {
        // Binary mode keeps carriage returns and high bytes as stored. A file that cannot be
        // opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void WriteFile(const std::string &content) const
    {
        // The stream closes when the function returns, so the content is on disk before the caller
        // constructs a table from it.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << content;
    }
    std::vector<std::string> DirectoryEntries() const
    {
        // readdir gives no fixed order, so comparing the result with a list is dependable only for
        // a single entry.
        std::vector<std::string> names;
        DIR *d = opendir(dir.c_str());
        while (dirent *e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        closedir(d);
        return names;
    }
    // A fresh table holding the given (name, score) pairs, highest first, written by the game itself: each
    // inserted from the lowest up.
    std::string SavedTable(const std::vector<std::pair<std::string, int>> &rows)
    {
        // Without this, a second call in the same test would load the rows of the first and mix
        // them with the new ones.
        std::remove(path.c_str());
        CScoreTable table(path.c_str(), 5);
        // With up to five rows, each insertion pushes out a default entry; a sixth row would push
        // out a real one.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            table.Insert(row->first.c_str(), row->second);
        // Nothing owed means the last save reached the disk, so the text returned belongs to this
        // table. EXPECT is used because ASSERT cannot return from a function with a result.
        EXPECT_FALSE(table.Owed());
        return ReadFile();
    }
    static void ExpectDefaults(const CScoreTable &table)
    {
        // The count is checked fatally before the entries are indexed. A failure leaves only this
        // helper; the calling test goes on.
        ASSERT_EQ(table.count, 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(table.entries[i].name, "<EMPTY>") << i;
            EXPECT_EQ(table.entries[i].score, 0) << i;
        }
    }

    std::string dir;
    std::string path;
};

// The decimal values of a name's bytes taken as signed chars, written together.
std::string ByteValues(const std::string &name)
{
    // Subtracting 256 gives the signed value whatever the platform's plain char is: byte E9 is 233
    // and is written as -23. "BOB" gives 66, 79, 66 and so "667966".
    std::string s;
    for (unsigned char c : name)
        s += std::to_string(c > 127 ? int(c) - 256 : int(c));
    return s;
}

TEST_F(ScoreTableTest, MissingFileIsWrittenWithFiveDefaultEntries)
{
    CScoreTable table(path.c_str(), 5);
    ExpectDefaults(table);

    const std::string text = ReadFile();
    std::string expectedLines;
    for (int i = 0; i < 5; ++i)
        expectedLines += "<EMPTY>\t0\n";
    ASSERT_EQ(text.compare(0, expectedLines.size(), expectedLines), 0) << text;

    // The check line: five tokens, each the bytes 60 69 77 80 84 89 62 and a check number, each followed by a
    // space, and no line end.
    const std::string check = text.substr(expectedLines.size());
    // Must stay fatal, because back() on an empty string is undefined.
    ASSERT_FALSE(check.empty());
    EXPECT_EQ(check.back(), ' ');
    EXPECT_EQ(check.find('\n'), std::string::npos);
    std::istringstream tokens(check);
    std::string token;
    int n = 0;
    for (; tokens >> token; ++n) {
        // The seven bytes of "<EMPTY>" have two digits each, hence 14 characters. The fatal check
        // also ensures that substr(14) below cannot throw on a short token.
        ASSERT_EQ(token.compare(0, 14, "60697780848962"), 0) << token;
        const std::string number = token.substr(14);
        ASSERT_FALSE(number.empty());
        EXPECT_EQ(number.find_first_not_of("-0123456789"), std::string::npos) << token;
    }
    EXPECT_EQ(n, 5);
    // Five tokens, five spaces and a space at the end together mean exactly one space after each
    // token.
    EXPECT_EQ(std::count(check.begin(), check.end(), ' '), 5);
}

TEST_F(ScoreTableTest, CheckNumberDependsOnScoreAndIndex)
{
    const ScoreEntry a{10, "AB"};
    EXPECT_EQ(ScoreCheckToken(a, 0).compare(0, 4, "6566"), 0);
    // Because the index enters the number, an unchanged entry moved to another line no longer fits
    // its token.
    EXPECT_NE(ScoreCheckToken(a, 0), ScoreCheckToken(a, 1));
    EXPECT_NE(ScoreCheckToken(a, 0), ScoreCheckToken(ScoreEntry{11, "AB"}, 0));
    // Bytes above 127 are negative numbers in the check line.
    EXPECT_EQ(ScoreCheckToken(ScoreEntry{0, "\xE9"}, 0).compare(0, 3, "-23"), 0);
}

TEST_F(ScoreTableTest, SavedTableLoadsBackUnchanged)
{
    // The last byte of the second name is written as \x41 because a plain A after \x9E would be
    // read as one more hex digit. The scores all differ, so the order of ties plays no part.
    SavedTable({{"BRIMOX", 412}, {"\xE9\x9E\x41", 300}, {"<>", 77}, {"Q", 5}, {"", 1}});
    CScoreTable table(path.c_str(), 5);
    const char *names[] = {"BRIMOX", "\xE9\x9E\x41", "<>", "Q", ""};
    const int scores[] = {412, 300, 77, 5, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(table.entries[i].name, names[i]) << i;
        EXPECT_EQ(table.entries[i].score, scores[i]) << i;
    }
    EXPECT_EQ(table.ScoreText(0), "412");
    EXPECT_EQ(table.ScoreText(3), "5");
}

TEST_F(ScoreTableTest, LinesMatchTheFileFormat)
{
    const std::string text = SavedTable({{"ANNA", 12}, {"BOB", 7}});
    const std::string lines = "ANNA\t12\nBOB\t7\n<EMPTY>\t0\n<EMPTY>\t0\n<EMPTY>\t0\n";
    ASSERT_EQ(text.compare(0, lines.size(), lines), 0) << text;
    std::istringstream tokens(text.substr(lines.size()));
    std::string token;
    tokens >> token;
    EXPECT_EQ(token.compare(0, 8, ByteValues("ANNA")), 0) << token;
    tokens >> token;
    EXPECT_EQ(token.compare(0, 6, ByteValues("BOB")), 0) << token;
}

// Each edit of a valid file that does not fix its check token resets the table.
TEST_F(ScoreTableTest, TamperingResetsTheTable)
{
    const std::string good = SavedTable({{"ANNA", 12}, {"BOB", 7}});
    // The check line holds no line end, so it starts right after the last one in the file.
    const size_t checkStart = good.rfind('\n') + 1;
    struct Case {
        const char *what;
        std::string text;
    };
    std::string raisedScore = good;
    // The first "12" in the file is the score on ANNA's line, ahead of the check line.
    raisedScore.replace(raisedScore.find("12"), 2, "99");
    std::string renamed = good;
    renamed.replace(renamed.find("ANNA"), 4, "ANNE");
    std::string swappedLines = good;
    swappedLines.replace(0, std::string("ANNA\t12\nBOB\t7\n").size(), "BOB\t7\nANNA\t12\n");
    std::string tokenTail = good;
    // The digit goes just before the first space of the check line, so the first token keeps its
    // right beginning and only its end is wrong. A comparison by prefix would miss this.
    tokenTail.insert(tokenTail.find(' ', checkStart), "1");
    std::string extraDigit = good;
    extraDigit.replace(extraDigit.find("\t7\n"), 3, "\t70\n");
    // The inner find locates the space after the first token and the outer one the space after the
    // second, so that cut keeps two tokens. The first line takes 8 bytes, so a cut at 10 leaves
    // "BO" of the second.
    const Case cases[] = {
        {"score edited", raisedScore},
        {"name edited", renamed},
        {"lines swapped", swappedLines},
        {"check token lengthened", tokenTail},
        {"score gained a digit", extraDigit},
        {"check line missing", good.substr(0, checkStart)},
        {"check line cut after two tokens", good.substr(0, good.find(' ', good.find(' ', checkStart) + 1))},
        {"file cut inside the lines", good.substr(0, 10)},
        {"empty file", ""},
    };
    // Taken from a new table before the loop, which overwrites the same path in each case.
    const std::string defaults = [&] {
        std::remove(path.c_str());
        CScoreTable fresh(path.c_str(), 5);
        return ReadFile();
    }();
    for (const Case &c : cases) {
        WriteFile(c.text);
        CScoreTable table(path.c_str(), 5);
        ExpectDefaults(table);
        // The reset must also reach the disk, byte for byte as a newly created table would be
        // written.
        EXPECT_EQ(ReadFile(), defaults) << c.what;
    }
}

TEST_F(ScoreTableTest, UntouchedFileIsNotRewritten)
{
    const std::string good = SavedTable({{"ANNA", 12}});
    CScoreTable table(path.c_str(), 5);
    EXPECT_EQ(table.entries[0].name, "ANNA");
    EXPECT_EQ(ReadFile(), good);
}

TEST_F(ScoreTableTest, WindowsLineEndsLoad)
{
    std::string text = SavedTable({{"ANNA", 12}, {"BOB", 7}});
    // After the insertion the line end sits at at + 1, so the search resumes at at + 2; starting
    // any earlier would find the same one forever.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.insert(at, "\r");
    WriteFile(text);
    CScoreTable table(path.c_str(), 5);
    EXPECT_EQ(table.entries[0].name, "ANNA");
    EXPECT_EQ(table.entries[0].score, 12);
    EXPECT_EQ(table.entries[1].score, 7);
}

TEST_F(ScoreTableTest, QualifiesOnlyAboveTheLastEntry)
{
    // The missing file gives five zeros, so the score to beat is 0.
    CScoreTable table(path.c_str(), 5);
    struct Case {
        int score;
        bool qualifies;
    };
    for (const Case &c : {Case{0, false}, Case{1, true}, Case{-1, false}, Case{9999, true}})
        EXPECT_EQ(table.Qualifies(c.score), c.qualifies) << c.score;

    // These fill all five places and leave 10 as the last score: a tie at 10 does not qualify, 11
    // does.
    for (int s : {50, 40, 30, 20, 10})
        table.Insert("P", s);
    for (const Case &c : {Case{10, false}, Case{11, true}, Case{9, false}})
        EXPECT_EQ(table.Qualifies(c.score), c.qualifies) << c.score;
}

TEST_F(ScoreTableTest, InsertReplacesTheLastEntrySortsAndSaves)
{
    CScoreTable table(path.c_str(), 5);
    table.Insert("A", 10);
    table.Insert("B", 30);
    table.Insert("C", 20);
    const char *names[] = {"B", "C", "A", "<EMPTY>", "<EMPTY>"};
    const int scores[] = {30, 20, 10, 0, 0};
    // Loaded before the later insertions, with no explicit save in between, so it shows that
    // Insert itself writes the file.
    CScoreTable reloaded(path.c_str(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(table.entries[i].name, names[i]) << i;
        EXPECT_EQ(table.entries[i].score, scores[i]) << i;
        EXPECT_EQ(reloaded.entries[i].name, names[i]) << i;
        EXPECT_EQ(reloaded.entries[i].score, scores[i]) << i;
    }
    // A full table drops its lowest entry.
    table.Insert("D", 25);
    table.Insert("E", 5);
    table.Insert("F", 1);
    // Insert does not ask whether the score qualifies: F with 1 takes the place of E with 5.
    // Callers that care must use Qualifies first.
    EXPECT_EQ(table.entries[4].name, "F");
    table.Insert("G", 2);
    EXPECT_EQ(table.entries[4].name, "G");
}

TEST_F(ScoreTableTest, EqualScoresComeOutReversedAndNewFirst)
{
    CScoreTable table(path.c_str(), 5);
    table.Insert("A", 7);
    EXPECT_EQ(table.entries[0].name, "A");
    table.Insert("B", 7);
    // The new equal score goes before the older one.
    EXPECT_EQ(table.entries[0].name, "B");
    EXPECT_EQ(table.entries[1].name, "A");
    table.Insert("C", 7);
    // "C" enters first; the older run B, A comes out reversed.
    EXPECT_EQ(table.entries[0].name, "C");
    EXPECT_EQ(table.entries[1].name, "A");
    EXPECT_EQ(table.entries[2].name, "B");
    // Default entries of 0 below them are reversed among themselves without showing.
    EXPECT_EQ(table.entries[3].score, 0);
}

TEST_F(ScoreTableTest, NamesOfAnyLengthAreStoredWhole)
{
    // Up to what a table file may hold: a name of 20000 bytes takes 60000 more in the check line.
    for (size_t length : {size_t(0), size_t(7), size_t(12), size_t(300), size_t(20000)}) {
        const std::string name(length, 'W');
        // Removes the file of the previous length first, so each pass starts from defaults.
        SavedTable({{name, 42}});
        CScoreTable table(path.c_str(), 5);
        EXPECT_EQ(table.entries[0].name.size(), length);
        EXPECT_EQ(table.entries[0].name, name);
        EXPECT_EQ(table.entries[0].score, 42);
    }
}

TEST_F(ScoreTableTest, FilesOfAnyContentLoadWithoutHarm)
{
    std::string noTab(3 << 20, 'N');
    // The number is far beyond the range of int, so the score has to be read without relying on it
    // fitting.
    std::string digits = "A\t" + std::string(100000, '9') + "\n";
    std::string binary;
    // 73 is odd, so every 256 steps run through all byte values once, zero, tab and line end
    // included; 4096 steps do so 16 times.
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 73 + 11) & 0xFF);
    // The explicit length 4 keeps the text after the leading zero byte, which would otherwise end
    // the string. The last case has well-formed lines but no check line.
    const std::string cases[] = {
        noTab, digits, binary, std::string(5, '\t'), std::string(5, '\n'), std::string("\0\t0\n", 4), "A\t1\nB\t2\n"};
    for (const std::string &text : cases) {
        WriteFile(text);
        CScoreTable table(path.c_str(), 5);
        ExpectDefaults(table);
    }
}

TEST_F(ScoreTableTest, UnwritableFileKeepsTheTableInMemory)
{
    // The parent directory does not exist, so the file cannot be created and every save fails.
    const std::string missingDir = dir + "/nowhere/x1a.dat";
    CScoreTable table(missingDir.c_str(), 5);
    table.Insert("A", 3);
    table.Insert("B", 9);
    EXPECT_EQ(table.entries[0].name, "B");
    EXPECT_EQ(table.entries[1].name, "A");
    // The entries are sorted as usual, while the table still reports that a save is outstanding.
    EXPECT_TRUE(table.Owed());
}

TEST_F(ScoreTableTest, SavingLeavesOnlyTheTableFile)
{
    CScoreTable table(path.c_str(), 5);
    table.Insert("A", 3);
    table.Insert("B", 4);
    // The constructor and both insertions have each saved by now; any helper file left behind
    // would show up as a second entry.
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"x1a.dat"});
}

} // namespace
