// The frame timer: seconds since the last query, frozen while stopped; the application frame starts it, stops it
// while suspended and asks it once per loop pass.
#pragma once

#include "platform/win32/win32_types.h"

#include <chrono>

HRESULT TimerStart();
HRESULT TimerStop();
float TimerElapsed();
// The timer's clock: the steady clock, or one a test moves by hand; null gives the steady clock back.
void TimerUseClock(std::chrono::steady_clock::time_point (*now)());
