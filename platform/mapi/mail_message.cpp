// Composing the submitted message from the Simple MAPI fields.
#include "platform/mapi/mail_message.h"

#include <cstring>

namespace {

// Accepts printable ASCII from 33 to 126 without the header punctuation listed below. '@' passes
// here, so its number and place are the caller's to check.
bool IsAtomChar(unsigned char c)
{
    if (c <= 32 || c >= 127)
        return false;
    return std::strchr("()<>,;:\\\"[]", c) == nullptr;
}

// A subject is header text: control characters (a line end above all) would start a new header.
std::string HeaderText(const char *text)
{
    std::string out;
    for (const char *p = text ? text : ""; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        // Each refused byte becomes one underscore, so a CR LF pair turns into two and the length
        // stays the same.
        out += (c < 32 || c == 127 || c >= 128) ? '_' : static_cast<char>(c);
    }
    return out;
}

} // namespace

bool IsPlainMailAddress(const char *address)
{
    if (!address)
        return false;
    const char *at = std::strchr(address, '@');
    // Exactly one '@' with text on both sides: "@b", "a@" and "a@b@c" all fail.
    if (!at || at == address || at[1] == '\0' || std::strchr(at + 1, '@'))
        return false;
    if (address[0] == '-' || std::strlen(address) > 254)
        return false;
    for (const char *p = address; *p; ++p)
        if (*p != '@' && !IsAtomChar(static_cast<unsigned char>(*p)))
            return false;
    return true;
}

std::string QuotedPrintable(const std::string &text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    size_t lineLength = 0;
    // Pieces are one character or a whole three-character escape, so a break never splits an
    // escape. The limit of 75 leaves room for the '=' of the break: at length 73 an escape would
    // reach 76, so it moves to the next line, while a literal still fits.
    auto emit = [&](const std::string &piece) {
        // Soft break before a piece that would make the encoded line longer than 76 characters.
        if (lineLength + piece.size() > 75) {
            out += "=\n";
            lineLength = 0;
        }
        out += piece;
        lineLength += piece.size();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool lineEnd = c == '\n';
        // Blanks at the end of a line may be stripped on the way, so they are escaped there: "a
        // \n" becomes "a=20\n". The end of the text counts as a line end.
        const bool beforeLineEnd = i + 1 == text.size() || text[i + 1] == '\n';
        if (lineEnd) {
            out += '\n';
            lineLength = 0;
            continue;
        }
        // A dot starting a line is encoded too, so no transport can take it for the end of the message.
        const bool literal = (c >= 33 && c <= 126 && c != '=' && !(c == '.' && lineLength == 0)) ||
                             ((c == ' ' || c == '\t') && !beforeLineEnd);
        // Everything else goes out as '=' and two hex digits, so '=' itself (0x3D) becomes "=3D".
        if (literal)
            emit(std::string(1, static_cast<char>(c)));
        else
            emit(std::string{'=', hex[c >> 4], hex[c & 15]});
    }
    return out;
}

// The recipient headers are built in a local string first, so *out is left untouched when the
// message is refused.
bool ComposeMailMessage(const MapiMessage &message, std::string *out)
{
    std::string to;
    for (ULONG i = 0; i < message.nRecipCount; ++i) {
        const MapiRecipDesc &recip = message.lpRecips[i];
        // The name stands in for a missing address and must then pass the same check; with both
        // null the check fails.
        const char *address = recip.lpszAddress ? recip.lpszAddress : recip.lpszName;
        if (!IsPlainMailAddress(address))
            return false;
        if (recip.ulRecipClass != MAPI_TO && recip.ulRecipClass != MAPI_CC && recip.ulRecipClass != MAPI_BCC)
            return false;
        // Each recipient gets a header line of its own. Bcc lines are needed too, because sendmail
        // -t takes its recipients from the headers.
        to += recip.ulRecipClass == MAPI_TO ? "To: " : recip.ulRecipClass == MAPI_CC ? "Cc: " : "Bcc: ";
        to += address;
        to += '\n';
    }
    if (to.empty())
        return false;
    *out = to;
    *out += "Subject: " + HeaderText(message.lpszSubject) + "\n";
    *out += "MIME-Version: 1.0\n";
    *out += "Content-Type: text/plain; charset=windows-1250\n";
    *out += "Content-Transfer-Encoding: quoted-printable\n";
    *out += "\n";
    *out += QuotedPrintable(message.lpszNoteText ? message.lpszNoteText : "");
    *out += "\n";
    return true;
}
