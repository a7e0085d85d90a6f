// The script keyboard: one script tick per keyboard read.
#include "shell/key_replay.h"

void CScriptKeyboard::ReadKeys(BYTE state[256])
{
    int32_t levels[256] = {};
    if (!finished && !player.Next(levels))
        finished = true;
    for (int code = 0; code < 256; ++code)
        state[code] = !finished && levels[code] ? 0x80 : 0;
}
