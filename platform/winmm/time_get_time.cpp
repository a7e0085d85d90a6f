// timeGetTime: a millisecond clock that never goes back, wrapping at 2^32 as the original does.
#include "platform/winmm/winmm.h"

#include <chrono>

DWORD timeGetTime()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
