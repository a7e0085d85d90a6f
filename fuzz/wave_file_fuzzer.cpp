// Fuzz target: the WAVE reader over a file of any content, read to the end, rewound and read again.
#include "fuzz/fuzz_support.h"
#include "sound/wave_reader.h"

namespace {

void ReadAll(CWaveReader &reader)
{
    BYTE buffer[4096];
    DWORD total = 0;
    // The reader hands out at most the data chunk's size; a bound keeps a broken reader from spinning forever.
    for (int guard = 0; guard < 1 << 16; ++guard) {
        DWORD count = 0;
        if (FAILED(reader.Read(buffer, sizeof buffer, &count)) || count == 0)
            break;
        total += count;
        if (total > reader.GetSize())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::EnterScratchFolder();
    fuzzsupport::WriteInput("fuzz.wav", data, size);
    CWaveReader reader;
    if (SUCCEEDED(reader.Open("fuzz.wav"))) {
        const WAVEFORMATEX *format = reader.GetFormat();
        if (!format)
            std::abort();
        ReadAll(reader);
        if (SUCCEEDED(reader.ResetFile()))
            ReadAll(reader);
    }
    reader.Close();
    return 0;
}
