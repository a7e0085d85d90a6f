// How resources built into the executable announce themselves: the generated resource file registers its
// table at start-up. Bitmaps are stored exactly as the .bmp files hold them (with their 14-byte file
// header); readers of bitmap resources also accept a bare DIB as Windows resource files store it.
#pragma once

#include "platform/win32/win32_types.h"

struct EmbeddedResource {
    const char *type; // "#2" for RT_BITMAP, or a type name such as "WAVE"
    const char *name; // as stored (the file name without its extension)
    const BYTE *data;
    DWORD size;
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
