// zlib streams through stb_image's inflater, the one PNG pictures already use.
#include "platform/image/zlib_inflate.h"

#include "platform/image/stb_image_parts.h"

#include <climits>

bool InflateZlib(const BYTE *packed, size_t packedSize, BYTE *out, size_t size)
{
    if (!packed || !out || packedSize > INT_MAX || size > INT_MAX)
        return false;
    // The inflater fails rather than write past the room it is given.
    const int unpacked = StbInflateZlib(reinterpret_cast<char *>(out), static_cast<int>(size),
                                        reinterpret_cast<const char *>(packed), static_cast<int>(packedSize));
    return unpacked >= 0 && static_cast<size_t>(unpacked) == size;
}
