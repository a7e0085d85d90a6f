// MAPISendMail on Windows: the message goes to the system's Simple MAPI, the mail program the player has set up.
// Our window handle is no system window, so the system's mail dialogs get none as their owner. Without MAPI32.DLL
// the answer is the one of a machine without a mail program. Our MapiMessage has the system's layout on 64-bit
// Windows (32-bit ULONG, then pointers), so it is handed on as it is.
#include "platform/mapi/mapi.h"
#include "platform/mapi/sdl/system_mapi.h"

ULONG MAPISendMail(LHANDLE session, ULONG_PTR, MapiMessage *message, FLAGS flags, ULONG reserved)
{
    if (!message)
        return MAPI_E_FAILURE;
    const auto send = reinterpret_cast<LPMAPISENDMAIL>(SystemMapiSendMail());
    if (!send)
        return MAPI_E_FAILURE;
    return send(session, 0, message, flags, reserved);
}
