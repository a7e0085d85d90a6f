// Fuzz target: the key-script parser on any text, and the first ticks of a parsed script played back.
#include "shell/key_script.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
    KeyScript script;
    std::string error;
    if (!ParseKeyScript(in, "fuzz", script, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    CKeyScriptPlayer player(script);
    int32_t levels[256];
    for (int tick = 0; tick < 4096 && player.Next(levels); ++tick)
        for (int32_t level : levels)
            if (level != 0 && level != 1 && level != 0x80)
                std::abort();
    return 0;
}
