// The page vibrates the phone, unless its player switched vibration off.
#include "platform/haptics/haptics.h"

extern "C" void eggcatch_vibrate(unsigned milliseconds); // web/library_eggcatch.js

void HapticPulse(unsigned milliseconds) { eggcatch_vibrate(milliseconds); }
