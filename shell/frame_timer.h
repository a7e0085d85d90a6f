// The frame timer: seconds since the last query, frozen while stopped; the application frame starts it, stops it
// while suspended and asks it once per loop pass.
#pragma once

#include "platform/win32/win32_types.h"

HRESULT TimerStart();
HRESULT TimerStop();
float TimerElapsed();
