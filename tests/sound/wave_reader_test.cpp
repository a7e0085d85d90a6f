// CWaveReader: chunk search, format records, reads and their failures, from disk files and resources.
#include "sound/wave_reader.h"

#include "platform/win32/resource_table.h"
#include "support/scratch_folder.h"
#include "support/trace_recorder.h"
#include "support/wave_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

enum class Source { File, Resource };

// Names the two runs of a test by their source, so a failure shows which one it came from.
std::string SourceName(const testing::TestParamInfo<Source> &info)
{
    return info.param == Source::File ? "File" : "Resource";
}

// Puts the bytes where the reader finds them under the returned name: a file goes in the working folder, the
// test's scratch folder, which no test running at the same time shares.
std::string Provide(Source source, const Bytes &bytes, const std::string &name = "Sample")
{
    if (source == Source::Resource) {
        SetResourceOverride("WAVE", name.c_str(), bytes.data(), static_cast<DWORD>(bytes.size()));
        return name;
    }
    const std::string path = (std::filesystem::current_path() / (name + ".wav")).string();
    // The stream is a temporary, closed at the end of this statement, so the whole file is written
    // before a reader opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Reads in pieces until Read succeeds with a count of 0, which is how the end of the data is told.
// 16 bytes in pieces of 3 take five full reads, one of 1 byte and a last one of 0.
Bytes ReadAll(CWaveReader &reader, DWORD piece)
{
    Bytes all;
    for (;;) {
        Bytes part(piece);
        // Not 0 beforehand, so the loop ends only when Read itself writes the 0.
        DWORD count = 99;
        EXPECT_EQ(reader.Read(part.data(), piece, &count), S_OK);
        if (count == 0)
            return all;
        all.insert(all.end(), part.begin(), part.begin() + count);
    }
}

// Runs every test once from a disk file and once from a resource. The recorder lives as long as
// the test, so an empty list at the end means that nothing was traced at any step.
class WaveReaderTest : public testing::TestWithParam<Source> {
protected:
    void TearDown() override { ClearResourceOverrides(); }
    testsupport::CScratchFolder folder;
    CTraceRecorder traces;
};

// Eight samples, 16 bytes, with both signs and both ends of the 16-bit range. The tables below are
// built from it, so it must stay defined above them.
const Bytes kAudio = Samples16({1, -2, 300, -400, 5000, -6000, 32767, -32768});

struct LayoutCase {
    const char *what;
    std::vector<WaveChunk> chunks;
};

// Chunk orders that must all open alike. With the data first, the reader has to go back for it
// after finding the format. A RIFF chunk of odd size is followed by a pad byte its size does not
// count: the 3-byte JUNK takes 8 + 3 + 1 = 12 bytes, and a reader that skipped 11 would look for
// the next chunk one byte early.
const LayoutCase kLayouts[] = {
    {"fmt then data", {{"fmt ", FormatBody(1, 1, 8000, 16)}, {"data", kAudio}}},
    {"LIST between", {{"fmt ", FormatBody(1, 1, 8000, 16)}, {"LIST", Bytes(10, 'x')}, {"data", kAudio}}},
    {"data first", {{"data", kAudio}, {"fmt ", FormatBody(1, 1, 8000, 16)}}},
    {"odd chunk with pad before",
     {{"JUNK", Bytes(3, 'j')}, {"data", kAudio}, {"cue ", Bytes(5, 'c')}, {"fmt ", FormatBody(1, 1, 8000, 16)}}},
};

TEST_P(WaveReaderTest, FindsFormatAndDataInAnyLayout)
{
    for (const LayoutCase &layout : kLayouts) {
        SCOPED_TRACE(layout.what);
        CWaveReader reader;
        ASSERT_EQ(reader.Open(Provide(GetParam(), RiffFile(layout.chunks)).c_str()), S_OK);
        EXPECT_EQ(reader.GetSize(), kAudio.size());
        ASSERT_NE(reader.GetFormat(), nullptr);
        const WAVEFORMATEX &format = *reader.GetFormat();
        EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
        EXPECT_EQ(format.nChannels, 1);
        EXPECT_EQ(format.nSamplesPerSec, 8000u);
        EXPECT_EQ(format.nAvgBytesPerSec, 16000u);
        EXPECT_EQ(format.nBlockAlign, 2);
        EXPECT_EQ(format.wBitsPerSample, 16);
        // The 16-byte format record has no such field, so the reader must supply the 0 itself.
        EXPECT_EQ(format.cbSize, 0);
        // Pieces of 3 bytes split the 2-byte samples: Read counts bytes and need not stop at a
        // whole sample.
        EXPECT_EQ(ReadAll(reader, 3), kAudio);
    }
    EXPECT_TRUE(traces.Traces().empty());
}

TEST_P(WaveReaderTest, ReadsPastTheEndAndRewinds)
{
    // Longer than the disk file's I/O buffer, so reads cross refills.
    std::vector<int16_t> ramp(20000);
    // The product outgrows 16 bits and wraps: 4681 gives 32767 and 4682 gives -32762. Neighbouring
    // samples differ, so a piece lost or read twice shows.
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<int16_t>(i * 7);
    const Bytes audio = Samples16(ramp);
    CWaveReader reader;
    ASSERT_EQ(reader.Open(Provide(GetParam(), PcmWave(ramp)).c_str()), S_OK);

    // Asks for 40100 bytes where there are 40000. Read gives what is left and reports that count,
    // not an error.
    Bytes first(audio.size() + 100);
    DWORD count = 0;
    ASSERT_EQ(reader.Read(first.data(), static_cast<DWORD>(first.size()), &count), S_OK);
    ASSERT_EQ(count, audio.size());
    first.resize(count);
    EXPECT_EQ(first, audio);

    BYTE spare[4];
    // Once the data is used up a read still succeeds, with a count of 0.
    count = 99;
    EXPECT_EQ(reader.Read(spare, sizeof spare, &count), S_OK);
    EXPECT_EQ(count, 0u);

    // Goes back to the start of the data, not of the file, so the same 40000 bytes come again
    // without a new Open.
    ASSERT_EQ(reader.ResetFile(), S_OK);
    EXPECT_EQ(ReadAll(reader, 1000), audio);
    EXPECT_TRUE(traces.Traces().empty());
}

TEST_P(WaveReaderTest, NonPcmFormatKeepsItsExtraBytes)
{
    // The record grows to 20 bytes: 16 of common fields, the 2-byte count of extra bytes, and the
    // two extra bytes themselves.
    Bytes body = FormatBody(2, 1, 8000, 4);
    PutLittleEndian(body, 2, 2);
    body.push_back(0xAB);
    body.push_back(0xCD);
    CWaveReader reader;
    ASSERT_EQ(reader.Open(Provide(GetParam(), RiffFile({{"fmt ", body}, {"data", kAudio}})).c_str()), S_OK);
    const WAVEFORMATEX *format = reader.GetFormat();
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->wFormatTag, 2);
    EXPECT_EQ(format->cbSize, 2);
    // The extra bytes follow the 18 bytes of WAVEFORMATEX directly, so they are reached by byte
    // offset from its start.
    const BYTE *extra = reinterpret_cast<const BYTE *>(format) + 18;
    EXPECT_EQ(extra[0], 0xAB);
    EXPECT_EQ(extra[1], 0xCD);
    EXPECT_EQ(reader.GetSize(), kAudio.size());
}

// One broken file with the traces Open must leave. `boxes` goes with `traced` entry by entry and
// says whether that trace also asks for a message box.
struct FailureCase {
    const char *what;
    Bytes file;
    std::vector<std::string> traced; // in order
    std::vector<bool> boxes;
};

Bytes Truncated(Bytes bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

// Replaces only the low byte of the tag, so it serves tags below 256. The body stays at 16 bytes,
// so with a non-PCM tag the count of extra bytes is missing.
Bytes WithTag(uint16_t tag)
{
    Bytes body = FormatBody(1, 1, 8000, 16);
    body[0] = static_cast<uint8_t>(tag);
    return body;
}

// The step that fails traces first, then the function around it. All but the last file fail while
// the format is being read; the last has a good format and fails only when the data is looked for.
// A third value in a chunk is the size its header claims in place of the real one, such as 400 for
// 4 bytes.
const FailureCase kOpenFailures[] = {
    {"fmt of 14 bytes",
     RiffFile({{"fmt ", Truncated(FormatBody(1, 1, 8000, 16), 14)}, {"data", kAudio}}),
     {"sizeof(PCMWAVEFORMAT)", "ReadMMIO"},
     {true, false}},
    {"not RIFF",
     [] {
         Bytes b = PcmWave({1, 2});
         // Makes the file's first four letters RIFX.
         b[3] = 'X';
         return b;
     }(),
     {"mmioFOURCC", "ReadMMIO"},
     {false, false}},
    {"not WAVE", RiffFile({{"fmt ", FormatBody(1, 1, 8000, 16)}}, "AVI "), {"mmioFOURCC", "ReadMMIO"}, {false, false}},
    {"too short for a chunk", Bytes{'R', 'I', 'F'}, {"mmioDescend", "ReadMMIO"}, {true, false}},
    {"no fmt", RiffFile({{"data", kAudio}}), {"mmioDescend", "ReadMMIO"}, {true, false}},
    {"chunk before fmt runs past the end",
     RiffFile({{"LIST", Bytes(4, 'l'), 400}, {"fmt ", FormatBody(1, 1, 8000, 16)}}),
     {"mmioDescend", "ReadMMIO"},
     {true, false}},
    {"fmt runs past the end",
     RiffFile({{"data", kAudio}, {"fmt ", FormatBody(1, 1, 8000, 16), 400}}),
     {"mmioAscend", "ReadMMIO"},
     {true, false}},
    {"non-PCM without extra size", RiffFile({{"fmt ", WithTag(2)}}), {"mmioRead", "ReadMMIO"}, {true, false}},
    {"no data", RiffFile({{"fmt ", FormatBody(1, 1, 8000, 16)}}), {"mmioDescend", "ResetFile"}, {true, true}},
};

TEST_P(WaveReaderTest, OpenFailuresAreTracedAndLeaveNoData)
{
    for (const FailureCase &failure : kOpenFailures) {
        SCOPED_TRACE(failure.what);
        // A new recorder for each file, so its list holds the traces of that one Open.
        CTraceRecorder recorder;
        CWaveReader reader;
        EXPECT_EQ(reader.Open(Provide(GetParam(), failure.file).c_str()), E_FAIL);
        EXPECT_EQ(reader.GetSize(), 0u);
        EXPECT_EQ(recorder.Messages(), failure.traced);
        // Bounded by both lists, so a wrong number of traces is reported by the check above and
        // does not run past the end here.
        for (size_t i = 0; i < recorder.Traces().size() && i < failure.boxes.size(); ++i) {
            EXPECT_EQ(recorder.Traces()[i].box, failure.boxes[i]) << recorder.Traces()[i].msg;
            EXPECT_EQ(recorder.Traces()[i].file, "soundutil");
            EXPECT_EQ(recorder.Traces()[i].hr, E_FAIL);
        }
    }
}

// Open's failure is covered by the test above. Here the format must stay null, not point to a
// half-filled record.
TEST_P(WaveReaderTest, ShortFmtLeavesTheFormatNull)
{
    CWaveReader reader;
    reader.Open(
        Provide(GetParam(), RiffFile({{"fmt ", Truncated(FormatBody(1, 1, 8000, 16), 14)}, {"data", kAudio}})).c_str());
    EXPECT_EQ(reader.GetFormat(), nullptr);
}

TEST_P(WaveReaderTest, DataRunningPastTheEndFailsInRead)
{
    CWaveReader reader;
    const Bytes file = RiffFile({{"fmt ", FormatBody(1, 1, 8000, 16)}, {"data", kAudio, 1000}});
    // Open goes by the chunk headers, so the claimed 1000 bytes are accepted and GetSize repeats
    // them. Only Read finds that 16 are there.
    ASSERT_EQ(reader.Open(Provide(GetParam(), file).c_str()), S_OK);
    EXPECT_EQ(reader.GetSize(), 1000u);
    Bytes buffer(1000);
    DWORD count = 99;
    EXPECT_EQ(reader.Read(buffer.data(), 1000, &count), E_FAIL);
    // The 16 bytes that do exist are not reported as a partial read.
    EXPECT_EQ(count, 0u);
    ASSERT_EQ(traces.Messages(), std::vector<std::string>{"mmioinfoIn.pchNext"});
    EXPECT_TRUE(traces.Traces()[0].box);
}

INSTANTIATE_TEST_SUITE_P(BothSources, WaveReaderTest, testing::Values(Source::File, Source::Resource), SourceName);

// For what holds only for resources, or for the choice between a file and a resource, so it is not
// run once per source.
class WaveResourceTest : public testing::Test {
protected:
    void TearDown() override { ClearResourceOverrides(); }
    testsupport::CScratchFolder folder;
    CTraceRecorder traces;
};

TEST_F(WaveResourceTest, NameMatchesWithoutRegardToCase)
{
    const Bytes file = PcmWave({10, 20, 30});
    SetResourceOverride("WAVE", "BAD_CHIC", file.data(), static_cast<DWORD>(file.size()));
    CWaveReader reader;
    // The game's sounds are asked for in this way: the name passed is Bad_chic, the stored one
    // BAD_CHIC.
    EXPECT_EQ(reader.Open("Bad_chic"), S_OK);
    EXPECT_EQ(reader.GetSize(), 6u);
}

TEST_F(WaveResourceTest, TypeWavIsTriedAfterWave)
{
    const Bytes file = PcmWave({10, 20, 30, 40});
    // Nothing is stored under WAVE, so the name can only be found by the second type.
    SetResourceOverride("WAV", "OTHER", file.data(), static_cast<DWORD>(file.size()));
    CWaveReader reader;
    EXPECT_EQ(reader.Open("Other"), S_OK);
    EXPECT_EQ(reader.GetSize(), 8u);
}

TEST_F(WaveResourceTest, FileIsPreferredToResource)
{
    const std::string path = Provide(Source::File, PcmWave({1, 2, 3}), "Preferred");
    const Bytes resource = PcmWave({1, 2, 3, 4, 5});
    // The resource gets the file's full path as its name, so one name fits both. The sizes tell
    // them apart: 3 samples are 6 bytes, 5 would be 10.
    SetResourceOverride("WAVE", path.c_str(), resource.data(), static_cast<DWORD>(resource.size()));
    CWaveReader reader;
    EXPECT_EQ(reader.Open(path.c_str()), S_OK);
    EXPECT_EQ(reader.GetSize(), 6u);
}

TEST_F(WaveResourceTest, MissingNameTracesFindResourceWithoutBox)
{
    CWaveReader reader;
    EXPECT_EQ(reader.Open("NoSuchSoundAnywhere"), E_FAIL);
    EXPECT_EQ(reader.GetSize(), 0u);
    EXPECT_EQ(reader.GetFormat(), nullptr);
    ASSERT_EQ(traces.Messages(), std::vector<std::string>{"FindResource"});
    // A missing sound is noted without a message box, unlike a resource that is found but empty.
    EXPECT_FALSE(traces.Traces()[0].box);
}

TEST_F(WaveResourceTest, EmptyResourceTracesSizeofResourceWithBox)
{
    // Gives the override a valid address to go with its length of 0, so the resource exists and
    // only its size is wrong.
    const BYTE nothing = 0;
    SetResourceOverride("WAVE", "EMPTY", &nothing, 0);
    CWaveReader reader;
    EXPECT_EQ(reader.Open("Empty"), E_FAIL);
    ASSERT_EQ(traces.Messages(), std::vector<std::string>{"SizeofResource"});
    EXPECT_TRUE(traces.Traces()[0].box);
}

TEST_F(WaveResourceTest, ClosedOrUnopenedReaderIsNotInitialised)
{
    CWaveReader reader;
    BYTE buffer[4];
    DWORD count = 0;
    EXPECT_EQ(reader.Read(buffer, 4, &count), CO_E_NOTINITIALIZED);
    EXPECT_EQ(reader.ResetFile(), CO_E_NOTINITIALIZED);
    // A refused null name does not spoil the reader: the same object opens a wave below.
    EXPECT_EQ(reader.Open(nullptr), E_INVALIDARG);

    const Bytes file = PcmWave({1, 2});
    SetResourceOverride("WAVE", "TWO", file.data(), static_cast<DWORD>(file.size()));
    ASSERT_EQ(reader.Open("Two"), S_OK);
    EXPECT_EQ(reader.Read(nullptr, 4, &count), E_INVALIDARG);
    EXPECT_EQ(reader.Read(buffer, 4, nullptr), E_INVALIDARG);
    // After Close the reader answers as one that was never opened.
    reader.Close();
    EXPECT_EQ(reader.Read(buffer, 4, &count), CO_E_NOTINITIALIZED);
    // Wrong use is told by the return value alone.
    EXPECT_TRUE(traces.Traces().empty());
}

} // namespace
