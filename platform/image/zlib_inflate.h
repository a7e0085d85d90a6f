// Unpacking of zlib streams (RFC 1950), as the build packs the program's built-in resources.
#pragma once

#include "platform/win32/win32_types.h"

#include <cstddef>

// True when `packed` is a zlib stream that unpacks to exactly `size` bytes, then in `out`. A stream that breaks
// off or would unpack longer is refused; nothing is written past out + size. (stb's inflater does not check the
// stream's Adler-32 sum.)
bool InflateZlib(const BYTE *packed, size_t packedSize, BYTE *out, size_t size);
