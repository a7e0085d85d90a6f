// Fuzz target: the WAVE reader over a program resource of any content (read through its memory copy).
#include "fuzz/fuzz_support.h"
#include "platform/win32/resource_table.h"
#include "sound/wave_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::EnterScratchFolder();
    // No file of this name exists in the scratch folder, so the reader falls back to the resource.
    SetResourceOverride("WAVE", "FUZZWAVE", data, static_cast<DWORD>(size));
    {
        CWaveReader reader;
        if (SUCCEEDED(reader.Open("FUZZWAVE"))) {
            BYTE buffer[4096];
            DWORD total = 0;
            for (int pass = 0; pass < 2; ++pass) {
                for (int guard = 0; guard < 1 << 16; ++guard) {
                    DWORD count = 0;
                    if (FAILED(reader.Read(buffer, sizeof buffer, &count)) || count == 0)
                        break;
                    total += count;
                }
                if (FAILED(reader.ResetFile()))
                    break;
            }
            if (total > 2 * reader.GetSize())
                std::abort();
        }
    }
    RemoveResourceOverride("WAVE", "FUZZWAVE");
    return 0;
}
