// The Internet message the mail stand-in submits: headers that no field of the message can break out of, and a
// quoted-printable body, so that any byte, any line length and a line holding a single dot arrive unchanged.
#pragma once

#include "platform/mapi/mapi.h"

#include <string>

// True when the address is a plain mailbox (local@domain, printable, no spaces, no header syntax).
bool IsPlainMailAddress(const char *address);
// Quoted-printable with CRLF-free soft breaks (lines end in "\n" as sendmail expects on its input).
std::string QuotedPrintable(const std::string &text);
// The whole message; false when a recipient address is not plain or there is no recipient.
bool ComposeMailMessage(const MapiMessage &message, std::string *out);
