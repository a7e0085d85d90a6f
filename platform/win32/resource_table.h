// How resources built into the executable announce themselves: the generated resource file registers its
// table at start-up. A resource is stored packed as a zlib stream where that is smaller (pictures shrink about
// twenty times) and unpacked when it is first found; what its readers get is exactly the file it was made from.
// Bitmaps are the .bmp files as they are (with their 14-byte file header); readers of bitmap resources also
// accept a bare DIB as Windows resource files store it.
#pragma once

#include "platform/win32/win32_types.h"

struct EmbeddedResource {
    const char *type; // "#2" for RT_BITMAP, or a type name such as "WAVE"
    const char *name; // as stored (the file name without its extension)
    const BYTE *data;
    DWORD size;         // of data
    bool packed;        // data is a zlib stream of the resource
    DWORD unpackedSize; // the resource's own size
};

// Adds a table whose entries stay valid for the whole run; later tables do not replace earlier names.
void RegisterEmbeddedResources(const EmbeddedResource *table, size_t count);

// Test hooks: a resource given at run time (copied) hides a built-in one of the same type and name.
// Handles and data of an override stay valid until it is removed (a newer override of the same name does
// not invalidate them); RemoveResourceOverride and ClearResourceOverrides free them. With hide, the resource
// is then not found at all, built in or not, until its override is removed again.
void SetResourceOverride(LPCSTR type, LPCSTR name, const void *data, DWORD size);
void RemoveResourceOverride(LPCSTR type, LPCSTR name, bool hide = false);
void ClearResourceOverrides();
