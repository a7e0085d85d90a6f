// The key recorder: runs of equal key levels, written in the key script format.
#include "shell/key_recorder.h"

#include "platform/stdio/atomic_file.h"
#include "shell/key_script.h"

#include <cstdio>

// Merges each tick's key levels into the last run or starts a new one, then writes one script line
// per run when the text is asked for.
void CKeyRecorder::Add(const int32_t levels[256])
{
    std::vector<uint8_t> keys;
    // Rising code order makes equal key sets compare equal; keys without a script name are left
    // out.
    for (int code = 0; code < 256; ++code)
        if (levels[code] && KeyNameOf(code))
            keys.push_back(static_cast<uint8_t>(code));
    if (!runs.empty() && runs.back().keys == keys)
        ++runs.back().ticks;
    else
        runs.push_back(Run{1, keys});
}

std::string CKeyRecorder::Text() const
{
    std::string text = "# eggcatch key recording: ticks, then the keys held\n";
    for (const Run &run : runs) {
        // Three ticks of Left Shift and one idle tick give "3 LSHIFT" and "1".
        text += std::to_string(run.ticks);
        for (uint8_t code : run.keys) {
            text += ' ';
            text += KeyNameOf(code);
        }
        text += '\n';
    }
    return text;
}

bool CKeyRecorder::Save(const std::string &path) const
{
    CAtomicFile file(path.c_str());
    if (!file.Stream())
        return false;
    const std::string text = Text();
    std::fwrite(text.data(), 1, text.size(), file.Stream());
    return file.Commit();
}
