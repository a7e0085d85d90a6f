// rand and srand with the sequence of the Windows C runtime the game first ran on, the same on every build, so a
// recording with a fixed seed replays to the same states and LCD pictures on Linux, Windows and the web.
#pragma once

namespace crt {

// The largest value rand returns.
constexpr int kRandMax = 32767;

// Restarts the sequence; before the first call the generator stands as after srand(1).
void srand(unsigned seed);
// The next value of the sequence, 0 to kRandMax.
int rand();

} // namespace crt
