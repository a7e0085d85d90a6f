// The program's resources: every file under resources/ is built in and found by type and name in any case;
// integer ids; run-time overrides for tests.
#include "platform/win32/resource_table.h"
#include "platform/win32/resources.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Resources are looked up through the Win32 calls and their bytes compared with the files on disk
// or with data the test has set itself. ResourceBytes takes a name through finding, loading,
// locking and sizing, while FilesIn and FileBytes supply the expected side. Overrides outlive the
// test that sets them, so the tests share a fixture that clears them at the end.
std::vector<unsigned char> FileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A resource that is not found gives an empty vector, so comparing it with expected bytes reports
// a mismatch and no null pointer is read.
std::vector<unsigned char> ResourceBytes(LPCSTR name, LPCSTR type)
{
    HRSRC found = FindResourceA(nullptr, name, type);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const auto *data = static_cast<const unsigned char *>(LockResource(loaded));
    return std::vector<unsigned char>(data, data + SizeofResource(nullptr, found));
}

std::string Lower(std::string s)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, and char may be signed.
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Files of a resources/ folder with the given extension, as (name without extension, path).
std::vector<std::pair<std::string, std::string>> FilesIn(const std::string &folder, const std::string &ext)
{
    std::vector<std::pair<std::string, std::string>> files;
    const std::string dir = std::string(EGGCATCH_SOURCE_DIR) + "/resources/" + folder;
    DIR *d = opendir(dir.c_str());
    if (!d)
        return files;
    while (dirent *e = readdir(d)) {
        const std::string name = e->d_name;
        // The name must be longer than the extension, so a file called just ".bmp" is skipped and
        // the subtraction cannot wrap. For "egg.bmp" the comparison starts at 7 - 4 = 3 and the
        // name kept is "egg". Letter case counts here.
        if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
            files.emplace_back(name.substr(0, name.size() - ext.size()), dir + "/" + name);
    }
    closedir(d);
    return files;
}

class ResourcesTest : public testing::Test {
protected:
    // TearDown also runs after a failed ASSERT, so an override cannot reach the next test.
    void TearDown() override { ClearResourceOverrides(); }
};

TEST_F(ResourcesTest, EveryResourceFileIsBuiltInAndFoundInAnyCase)
{
    struct Folder {
        const char *folder;
        const char *ext;
        LPCSTR type;
    };
    // RT_BITMAP is an integer type and "WAVE" a text type, so both forms go through the lookup.
    const Folder folders[] = {{"bitmaps", ".bmp", RT_BITMAP}, {"sounds", ".wav", "WAVE"}};
    for (const Folder &f : folders) {
        for (const auto &file : FilesIn(f.folder, f.ext)) {
            SCOPED_TRACE(file.second);
            const std::vector<unsigned char> expected = FileBytes(file.second);
            EXPECT_EQ(ResourceBytes(file.first.c_str(), f.type), expected);
            EXPECT_EQ(ResourceBytes(Lower(file.first).c_str(), f.type), expected);
        }
    }
}

TEST_F(ResourcesTest, WrongTypeOrUnknownNameIsNotFound)
{
    // The neighbours "probe2" and "prob" are one letter longer and shorter, so a lookup that
    // compared only a common beginning would be caught.
    SetResourceOverride(RT_BITMAP, "PROBE", "x", 1);
    EXPECT_NE(FindResourceA(nullptr, "probe", RT_BITMAP), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, "probe", "WAVE"), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, "probe2", RT_BITMAP), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, "prob", RT_BITMAP), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, nullptr, RT_BITMAP), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
    EXPECT_EQ(LockResource(nullptr), nullptr);
}

TEST_F(ResourcesTest, IntegerIdsMatchTheirNumberSign)
{
    // MAKEINTRESOURCEA packs the number into the pointer itself, which must therefore not be read
    // as text. "#101" is the text form of the same id, and since RT_ICON is 3, "#3" names the same
    // type.
    SetResourceOverride(RT_ICON, MAKEINTRESOURCEA(101), "icon", 4);
    EXPECT_EQ(ResourceBytes("#101", RT_ICON), (std::vector<unsigned char>{'i', 'c', 'o', 'n'}));
    EXPECT_EQ(ResourceBytes(MAKEINTRESOURCEA(101), "#3"), (std::vector<unsigned char>{'i', 'c', 'o', 'n'}));
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(102), RT_ICON), nullptr);
}

TEST_F(ResourcesTest, OverrideHidesBuiltInUntilRemovedAndOldHandlesStayValid)
{
    // The table and its bytes are static, so they stay valid after this test; nothing here takes
    // the registration back.
    static const BYTE builtIn[] = {1, 2, 3};
    static const EmbeddedResource table[] = {{"WAVE", "OverrideProbe", builtIn, 3}};
    RegisterEmbeddedResources(table, 1);
    HRSRC original = FindResourceA(nullptr, "overrideprobe", "wave");
    ASSERT_NE(original, nullptr);

    SetResourceOverride("WAVE", "OVERRIDEPROBE", "abcd", 4);
    // This handle is kept across the next override to check what it still refers to.
    HRSRC overridden = FindResourceA(nullptr, "OverrideProbe", "WAVE");
    EXPECT_EQ(ResourceBytes("OverrideProbe", "WAVE"), (std::vector<unsigned char>{'a', 'b', 'c', 'd'}));

    SetResourceOverride("WAVE", "OverrideProbe", "z", 1);
    // A handle from before the change still reads the bytes it was given.
    EXPECT_EQ(SizeofResource(nullptr, overridden), 4u);
    // Index 3 is the last byte of "abcd" and lies beyond the one byte of "z", so only the old data
    // can answer.
    EXPECT_EQ(static_cast<const char *>(LockResource(LoadResource(nullptr, overridden)))[3], 'd');

    // With true as the third argument the name is not found at all, although the built-in entry is
    // still registered. The plain call after it brings the built-in back, under the same handle as
    // at the start.
    RemoveResourceOverride("WAVE", "overrideprobe", true);
    EXPECT_EQ(FindResourceA(nullptr, "OverrideProbe", "WAVE"), nullptr);
    RemoveResourceOverride("WAVE", "overrideprobe");
    EXPECT_EQ(FindResourceA(nullptr, "OverrideProbe", "WAVE"), original);
    EXPECT_EQ(ResourceBytes("OverrideProbe", "WAVE"), (std::vector<unsigned char>{1, 2, 3}));
}

TEST_F(ResourcesTest, ModuleHandleOfTheProgramItself)
{
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(GetModuleHandleA("other.dll"), nullptr);
}

} // namespace
