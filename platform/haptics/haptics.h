// A short buzz where the device has a vibration motor (a phone), answering a console button going down; a
// target without one does nothing.
#pragma once

void HapticPulse(unsigned milliseconds);
