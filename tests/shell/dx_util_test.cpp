// The frame timer, the media-file lookup and the bounded text copy.
#include "shell/dx_util.h"

#include "support/game_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using testsupport::CScratchFolder;

// The temporary stream closes at the end of the statement, so the file is on disk before the
// lookup runs.
void Touch(const std::string &path) { std::ofstream(path) << "x"; }

TEST(FindMediaFileTest, NameInTheWorkingFolderComesBackAsAFullPath)
{
    CScratchFolder folder;
    // The bare name lands in folder.path, as the scratch folder is the working folder while it
    // lives.
    Touch("pozadi-test.bmp");
    char result[MAX_PATH];
    ASSERT_EQ(FindMediaFile(result, "pozadi-test.bmp"), S_OK);
    EXPECT_EQ(std::string(result), (folder.path / "pozadi-test.bmp").string());
}

TEST(FindMediaFileTest, NameFoundNowhereComesBackUnchangedWithFailure)
{
    CScratchFolder folder;
    char result[MAX_PATH];
    // A failed search still fills the result with the name; a null pointer on either side gets its
    // own error code.
    EXPECT_EQ(FindMediaFile(result, "no-such-file.dat"), E_FAIL);
    EXPECT_STREQ(result, "no-such-file.dat");
    EXPECT_EQ(FindMediaFile(nullptr, "x"), E_INVALIDARG);
    EXPECT_EQ(FindMediaFile(result, nullptr), E_INVALIDARG);
}

TEST(FindMediaFileTest, PathWhoseFolderLacksTheFileFallsBackToItsNameHere)
{
    CScratchFolder folder;
    Touch("only-here.dat");
    char result[MAX_PATH];
    // The folder "elsewhere" does not exist, so only the name is tried, and the result is that
    // bare name, not a full path as in the first test.
    ASSERT_EQ(FindMediaFile(result, "elsewhere/only-here.dat"), S_OK);
    EXPECT_STREQ(result, "only-here.dat");
}

TEST(FindMediaFileTest, MediaFolderIsTheLastPlace)
{
    // The build tree's media folder beside the test programs holds the console's meshes.
    CScratchFolder folder;
    // With an empty media folder the path expected below would shrink to the bare name.
    ASSERT_STRNE(MediaFolder(), "");
    char result[MAX_PATH];
    ASSERT_EQ(FindMediaFile(result, "x06.dat"), S_OK);
    // The two parts are joined without a separator, so MediaFolder() has to end in one.
    EXPECT_EQ(std::string(result), std::string(MediaFolder()) + "x06.dat");
    // A file of the same name in the working folder comes first.
    Touch("x06.dat");
    ASSERT_EQ(FindMediaFile(result, "x06.dat"), S_OK);
    EXPECT_EQ(std::string(result), (folder.path / "x06.dat").string());
}

TEST(FindMediaFileTest, PathLongerThanTheCallersBufferIsNotFound)
{
    CScratchFolder folder;
    Touch("a-rather-long-media-file-name.dat");
    // The file exists, so only the buffer's size can make the lookup fail. Eight bytes hold
    // "a-rathe" and the terminator.
    char result[8];
    EXPECT_EQ(FindMediaFile(result, "a-rather-long-media-file-name.dat", sizeof(result)), E_FAIL);
    EXPECT_EQ(std::strlen(result), sizeof(result) - 1) << "the unchanged name, cut and terminated";
}

struct CopyCase {
    const char *source;
    // Room in the target including the terminator: 5 leaves four characters, "disp", and 1 leaves
    // none. With -1 the whole source is copied.
    int length;
    const char *expected;
};
const CopyCase kCopies[] = {
    {"display1", -1, "display1"},
    {"display1", 5, "disp"},
    {"abc", 10, "abc"},
    {"abc", 1, ""},
};

TEST(CopyTextTest, CopiesAtMostLengthMinusOneCharactersAndTerminates)
{
    for (const CopyCase &c : kCopies) {
        char target[16];
        // The filler keeps a leftover zero byte from passing for the terminator CopyText has to
        // write.
        std::memset(target, '#', sizeof(target));
        CopyText(target, c.source, c.length);
        EXPECT_STREQ(target, c.expected) << c.source << " " << c.length;
    }
    char untouched[4] = "xyz";
    // No room, no source and no target each leave everything as it was.
    CopyText(untouched, "abc", 0);
    CopyText(untouched, nullptr, 3);
    CopyText(nullptr, "abc", 3);
    EXPECT_STREQ(untouched, "xyz");
}

TEST(FrameTimerTest, StoppedTimeDoesNotCountAfterTheNextStart)
{
    using namespace std::chrono_literals;
    TimerStart();
    std::this_thread::sleep_for(20ms);
    TimerStop();
    // This query uses up the 20 ms run before the stop, so the next one can report only stopped
    // time.
    TimerElapsed();
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(TimerElapsed(), 0.0f) << "stopped: no time passes";
    TimerStart();
    std::this_thread::sleep_for(10ms);
    const float elapsed = TimerElapsed();
    EXPECT_GE(elapsed, 0.009f);
    // The limit lies below the 60 ms spent stopped, so counting that pause would fail here.
    EXPECT_LT(elapsed, 0.055f) << "only the time since the start counts";
}

TEST(FrameTimerTest, ElapsedMeasuresFromTheLastQuery)
{
    using namespace std::chrono_literals;
    TimerStart();
    std::this_thread::sleep_for(15ms);
    EXPECT_GE(TimerElapsed(), 0.014f);
    // Measured from the start, this would be at least 15 ms, above the limit of 10.
    const float again = TimerElapsed();
    EXPECT_LT(again, 0.010f);
}

} // namespace
