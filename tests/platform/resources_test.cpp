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

std::vector<unsigned char> FileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the whole find, load, lock and size sequence. A name that is not found gives an empty
// vector, so a comparison with non-empty expected bytes also proves that the lookup succeeded.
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
    // A folder that cannot be opened gives an empty list, not a failure.
    if (!d)
        return files;
    while (dirent *e = readdir(d)) {
        const std::string name = e->d_name;
        // The extension is compared at the end of the name and in its exact case. For "egg.bmp"
        // and ".bmp" the comparison starts at position 3. The strict size check keeps the
        // subtraction from wrapping and leaves out a file called just ".bmp".
        if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
            files.emplace_back(name.substr(0, name.size() - ext.size()), dir + "/" + name);
    }
    closedir(d);
    return files;
}

class ResourcesTest : public testing::Test {
protected:
    // Runs even when an ASSERT has left the test early, so an override set by one test cannot
    // answer the lookups of the next.
    void TearDown() override { ClearResourceOverrides(); }
};

TEST_F(ResourcesTest, EveryResourceFileIsBuiltInAndFoundInAnyCase)
{
    struct Folder {
        const char *folder;
        const char *ext;
        LPCSTR type;
    };
    const Folder folders[] = {{"bitmaps", ".bmp", RT_BITMAP}, {"sounds", ".wav", "WAVE"}};
    for (const Folder &f : folders) {
        for (const auto &file : FilesIn(f.folder, f.ext)) {
            SCOPED_TRACE(file.second);
            const std::vector<unsigned char> expected = FileBytes(file.second);
            // Resource names carry no extension, so the file's name without it is the key: once as
            // spelled on disk, once in lower case.
            EXPECT_EQ(ResourceBytes(file.first.c_str(), f.type), expected);
            EXPECT_EQ(ResourceBytes(Lower(file.first).c_str(), f.type), expected);
        }
    }
}

TEST_F(ResourcesTest, WrongTypeOrUnknownNameIsNotFound)
{
    SetResourceOverride(RT_BITMAP, "PROBE", "x", 1);
    // This lookup has to succeed first: it shows that the nulls below come from the wrong type or
    // name and not from a missing override.
    EXPECT_NE(FindResourceA(nullptr, "probe", RT_BITMAP), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, "probe", "WAVE"), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, "probe2", RT_BITMAP), nullptr);
    // One character too many above and one too few here: only the whole name matches, not a
    // prefix.
    EXPECT_EQ(FindResourceA(nullptr, "prob", RT_BITMAP), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, nullptr, RT_BITMAP), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
    EXPECT_EQ(LockResource(nullptr), nullptr);
}

TEST_F(ResourcesTest, IntegerIdsMatchTheirNumberSign)
{
    SetResourceOverride(RT_ICON, MAKEINTRESOURCEA(101), "icon", 4);
    // An integer id and its text form name the same resource, for the name ("#101") as well as for
    // the type: RT_ICON is 3, so "#3" finds it below.
    EXPECT_EQ(ResourceBytes("#101", RT_ICON), (std::vector<unsigned char>{'i', 'c', 'o', 'n'}));
    EXPECT_EQ(ResourceBytes(MAKEINTRESOURCEA(101), "#3"), (std::vector<unsigned char>{'i', 'c', 'o', 'n'}));
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(102), RT_ICON), nullptr);
}

TEST_F(ResourcesTest, OverrideHidesBuiltInUntilRemovedAndOldHandlesStayValid)
{
    // Static, so the registered table and its bytes outlive this test.
    static const BYTE builtIn[] = {1, 2, 3};
    static const EmbeddedResource table[] = {{"WAVE", "OverrideProbe", builtIn, 3, false, 3}};
    RegisterEmbeddedResources(table, 1);
    HRSRC original = FindResourceA(nullptr, "overrideprobe", "wave");
    ASSERT_NE(original, nullptr);

    // The spelling differs from the table's "OverrideProbe" only in case, so it has to cover that
    // entry and not add a second one.
    SetResourceOverride("WAVE", "OVERRIDEPROBE", "abcd", 4);
    HRSRC overridden = FindResourceA(nullptr, "OverrideProbe", "WAVE");
    EXPECT_EQ(ResourceBytes("OverrideProbe", "WAVE"), (std::vector<unsigned char>{'a', 'b', 'c', 'd'}));

    // Replaces the four-byte override with a one-byte one while the handle to the first is still
    // held.
    SetResourceOverride("WAVE", "OverrideProbe", "z", 1);
    // A handle from before the change still reads the bytes it was given.
    EXPECT_EQ(SizeofResource(nullptr, overridden), 4u);
    EXPECT_EQ(static_cast<const char *>(LockResource(LoadResource(nullptr, overridden)))[3], 'd');

    // With true the name is hidden altogether, the built-in entry included. The call without it,
    // below, lifts this, and the lookup gives the very handle it gave at the start.
    RemoveResourceOverride("WAVE", "overrideprobe", true);
    EXPECT_EQ(FindResourceA(nullptr, "OverrideProbe", "WAVE"), nullptr);
    RemoveResourceOverride("WAVE", "overrideprobe");
    EXPECT_EQ(FindResourceA(nullptr, "OverrideProbe", "WAVE"), original);
    EXPECT_EQ(ResourceBytes("OverrideProbe", "WAVE"), (std::vector<unsigned char>{1, 2, 3}));
}

// "egg egg egg egg egg egg egg egg" (31 bytes) as zlib packs it at its best compression.
const BYTE kPackedEggs[] = {0x78, 0xda, 0x4b, 0x4d, 0x4f, 0x57, 0x48, 0xc5, 0x8d, 0x01, 0xa7, 0x8f, 0x0a, 0x79};
// The array holds 32 bytes with its closing zero. The resource has only the 31 before it, so the
// test compares up to kEggs + 31.
const char kEggs[] = "egg egg egg egg egg egg egg egg";

TEST_F(ResourcesTest, PackedResourcesUnpackOnceOrAreNotFound)
{
    struct Case {
        const char *name;
        DWORD packedSize;
        DWORD unpackedSize;
        bool found;
    };
    // A stream cut short, one that unpacks longer or shorter than the table says: none is handed out damaged.
    const Case cases[] = {
        {"PackedWhole", sizeof kPackedEggs, 31, true},
        {"PackedCut", sizeof kPackedEggs - 6, 31, false},
        {"PackedLonger", sizeof kPackedEggs, 30, false},
        {"PackedShorter", sizeof kPackedEggs, 32, false},
    };
    // Filled completely before it is registered, since a later push_back could move the entries.
    // Static, so that they stay in place after the test ends.
    static std::vector<EmbeddedResource> table;
    for (const Case &c : cases)
        table.push_back({"WAVE", c.name, kPackedEggs, c.packedSize, true, c.unpackedSize});
    RegisterEmbeddedResources(table.data(), table.size());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HRSRC first = FindResourceA(nullptr, c.name, "WAVE");
        // Asserted, not just expected: the checks below would otherwise use a null handle.
        ASSERT_EQ(first != nullptr, c.found);
        if (!c.found)
            continue;
        EXPECT_EQ(ResourceBytes(c.name, "WAVE"), std::vector<unsigned char>(kEggs, kEggs + 31));
        // Found again, it is the same handle on the same bytes: unpacked once for the whole run.
        EXPECT_EQ(FindResourceA(nullptr, c.name, "WAVE"), first);
        // Compares the addresses, not the contents: a second unpacking into a new buffer would
        // fail here even with equal bytes.
        EXPECT_EQ(LockResource(LoadResource(nullptr, first)),
                  LockResource(LoadResource(nullptr, FindResourceA(nullptr, c.name, "WAVE"))));
    }
}

TEST_F(ResourcesTest, ModuleHandleOfTheProgramItself)
{
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
    // Only null stands for the program; the name of another module gives no handle.
    EXPECT_EQ(GetModuleHandleA("other.dll"), nullptr);
}

} // namespace
