// Desktops have no vibration motor to answer a click.
#include "platform/haptics/haptics.h"

void HapticPulse(unsigned) {}
