// MAPISendMail in the browser: a page has no mail program to hand a message to, so the score mail fails as it
// does on a desktop without one, and the way out goes on as there.
#include "platform/mapi/mapi.h"

ULONG MAPISendMail(LHANDLE, ULONG_PTR, MapiMessage *, FLAGS, ULONG) { return MAPI_E_FAILURE; }
