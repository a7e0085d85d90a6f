// DirectInput key codes by SDL scancode: both name a key by its position, so a German or Czech keyboard's
// key labelled Z (where an English keyboard has Y) gives DIK_Y, as DirectInput itself reports it.
#pragma once

#include "platform/win32/win32_types.h"

// 0 for a scancode with no DirectInput key.
BYTE DikFromSdlScancode(int scancode);
