// Loads the system's MAPI32.DLL with the real LoadLibrary, as the original program did.
#include "platform/mapi/sdl/system_mapi.h"

#include <windows.h>

void (*SystemMapiSendMail())()
{
    static void (*const send)() = [] {
        const HMODULE library = ::LoadLibraryA("MAPI32.DLL");
        return library ? reinterpret_cast<void (*)()>(::GetProcAddress(library, "MAPISendMail")) : nullptr;
    }();
    return send;
}
