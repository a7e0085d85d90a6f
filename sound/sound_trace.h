// Traces of the sound code: every failure goes through DXTrace under the source name "soundutil".
#pragma once

#include "platform/dxerr8/dxerr8.h"

#define SOUND_TRACE(msg, hr) DXTrace("soundutil", static_cast<DWORD>(__LINE__), (hr), (msg), FALSE)
#define SOUND_TRACE_BOX(msg, hr) DXTrace("soundutil", static_cast<DWORD>(__LINE__), (hr), (msg), TRUE)
