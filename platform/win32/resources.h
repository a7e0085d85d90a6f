// The program's own resources (bitmaps and WAVE sounds built into the executable), found by type and name
// as Win32 does it: names and types compare without regard to case.
#pragma once

#include "platform/win32/win32_types.h"

// Integer resource ids and types travel in the pointer, as in Win32.
#define MAKEINTRESOURCEA(i) ((LPCSTR)(uintptr_t)(WORD)(i))
#define IS_INTRESOURCE(p) ((((uintptr_t)(p)) >> 16) == 0)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_ACCELERATOR MAKEINTRESOURCEA(9)

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL resourceData);
HMODULE GetModuleHandleA(LPCSTR moduleName);
