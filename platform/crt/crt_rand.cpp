// The Windows C runtime's linear congruential generator: the state steps modulo 2^32 and bits 16 to 30 are
// returned, so the low bits, which repeat with short periods, never reach the caller.
#include "platform/crt/crt_rand.h"

#include <cstdint>

namespace {

// One generator for the whole program, as the C library has: the application seeds it once at start-up.
uint32_t state = 1;

} // namespace

void crt::srand(unsigned seed) { state = seed; }

int crt::rand()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fff);
}
