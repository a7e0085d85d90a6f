// Dynamic libraries by name: the program asks only for the mail library, which is built in with the target's mail
// transport (platform/mapi/sdl/send_mail_<target>.cpp).
#include "platform/mapi/mapi.h"
#include "platform/win32/win32_ui.h"

#include <cstring>
#include <strings.h>

namespace {
HMODULE const MailLibrary = reinterpret_cast<HMODULE>(uintptr_t(0x4D41));
} // namespace

HMODULE LoadLibraryA(LPCSTR fileName)
{
    if (fileName && strcasecmp(fileName, "MAPI32.DLL") == 0)
        return MailLibrary;
    return nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    if (module == MailLibrary && procName && std::strcmp(procName, "MAPISendMail") == 0)
        return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&MAPISendMail));
    return nullptr;
}

BOOL FreeLibrary(HMODULE module) { return module == MailLibrary ? TRUE : FALSE; }
