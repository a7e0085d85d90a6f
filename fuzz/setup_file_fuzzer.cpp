// Fuzz target: setup.cfg of any content through both of its readers: the device choice takes only the numbers
// the file gives, and the game settings take only 0 or 1.
#include "fuzz/fuzz_support.h"
#include "shell/setup_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::EnterScratchFolder();
    fuzzsupport::WriteInput(kSetupFileName, data, size);
    SetupChoice choice = {-7, -7, -7, -7, -7, -7};
    const int read = ReadSetupFile(kSetupFileName, &choice);
    if (read < 0 || read > 6)
        std::abort();
    const int *fields[6] = {&choice.adapter,  &choice.device,   &choice.mode,
                            &choice.windowed, &choice.language, &choice.scoreMailOff};
    for (int i = read; i < 6; ++i)
        if (*fields[i] != -7)
            std::abort();
    int32_t language = 7, mail = 7;
    ReadSetupGameSettings(kSetupFileName, &language, &mail);
    if ((language != 7 && language != 0 && language != 1) || (mail != 7 && mail != 0 && mail != 1))
        std::abort();
    return 0;
}
