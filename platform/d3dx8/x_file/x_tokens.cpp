// The X-file tokeniser: the text form's words, numbers, strings and punctuation, and the binary form's token
// stream with its integer and float lists handed out one element at a time.
#include "platform/d3dx8/x_file/x_tokens.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Binary token codes.
enum : uint16_t {
    // LexBinary tests the punctuation and type codes as ranges, 12 to 18 and 40 to 52, so only
    // their ends are named here. A code outside the ranges and without a case of its own makes the
    // file unreadable.
    kName = 1,
    kString = 2,
    kInteger = 3,
    kGuid = 5,
    kIntegerList = 6,
    kFloatList = 7,
    kOpenBrace = 10,
    kCloseBrace = 11,
    kFirstPunctuation = 12, // ( ) [ ] < > .
    kLastPunctuation = 18,
    kComma = 19,
    kSemicolon = 20,
    kTemplate = 31,
    kFirstType = 40, // WORD DWORD FLOAT DOUBLE CHAR UCHAR SWORD SDWORD void string unicode cstring array
    kLastType = 52,
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The underscore counts as a letter, so a name may start with one, while digits and dashes can
// only follow.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c) || c == '-'; }
bool IsHexOrDash(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '-'; }

} // namespace

// Only a reference to the string is kept, so it must outlive the tokeniser. The header is four
// fields of four bytes, and m_at already stands at 16, just past them.
CXTokens::CXTokens(const std::string &file) : m_file(file)
{
    // The length test comes first because the fields below are cut out at fixed offsets up to byte
    // 16.
    if (file.size() < 16 || file.compare(0, 4, "xof ") != 0)
        throw CXFileError("not an X file (no \"xof \" header)");
    const std::string version = file.substr(4, 4);
    if (version != "0302" && version != "0303")
        throw CXFileError("unknown X file version \"" + version + "\"");
    const std::string format = file.substr(8, 4);
    if (format == "bin ")
        m_binary = true;
    else if (format != "txt ")
        throw CXFileError("X file format \"" + format + "\" is not read (only uncompressed text and binary)");
    const std::string floatSize = file.substr(12, 4);
    // The float size matters to binary float lists only; text numbers are read the same way for
    // either value.
    if (floatSize == "0064")
        m_floatBytes = 8;
    else if (floatSize != "0032")
        throw CXFileError("unknown float size \"" + floatSize + "\"");
}

// Lexes once and then returns the stored token until Next takes it. The reference is to m_next,
// which Next moves from and a later Peek overwrites, so copy what is still needed.
const XToken &CXTokens::Peek()
{
    if (!m_peeked) {
        // The position has to be saved before Lex moves m_at, since Remaining and Fail report from
        // it while the token is pending.
        m_taken = m_at;
        m_next = Lex();
        m_peeked = true;
    }
    return m_next;
}

XToken CXTokens::Next()
{
    // Going through Peek means a token already peeked at is handed out rather than lexed a second
    // time.
    Peek();
    m_peeked = false;
    m_taken = m_at;
    return std::move(m_next);
}

// With "12 ;" as the whole body, bytes 16 to 19, a peek at 12 moves m_at to 18 but this still
// gives 4; after Next it gives 2.
size_t CXTokens::Remaining() const { return m_file.size() - (m_peeked ? m_taken : m_at); }

void CXTokens::Fail(const std::string &what)
{
    throw CXFileError(what + " at byte " + std::to_string(m_peeked ? m_taken : m_at));
}

void CXTokens::Need(size_t bytes, const char *what)
{
    // m_at never passes the end of the file, so the subtraction cannot wrap, while adding an
    // untrusted length to m_at could.
    if (bytes > m_file.size() - m_at)
        throw CXFileError(std::string("truncated ") + what + " at byte " + std::to_string(m_at));
}

uint16_t CXTokens::Word()
{
    Need(2, "token");
    const auto *p = reinterpret_cast<const unsigned char *>(m_file.data() + m_at);
    m_at += 2;
    // Built byte by byte, low byte first, so neither alignment nor the host's byte order matters:
    // 0A 00 gives 10, an open brace.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t CXTokens::Dword()
{
    Need(4, "token");
    const auto *p = reinterpret_cast<const unsigned char *>(m_file.data() + m_at);
    m_at += 4;
    // Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24
    // would not fit a signed int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

XToken CXTokens::Lex() { return m_binary ? LexBinary() : LexText(); }

// A list is spread over many calls: its header sets m_listLeft and m_listFloats, and each call
// then takes one element without looking for a token code until the count is back at zero.
XToken CXTokens::LexBinary()
{
    XToken token;
    // An empty list is no token at all: go on to the one after it.
    while (m_listLeft == 0) {
        // Set again on each turn, so a token that follows an empty list carries its own offset and
        // not the list's.
        token.offset = m_at;
        if (m_at == m_file.size())
            return token;
        const uint16_t code = Word();
        switch (code) {
        case kName:
        case kString: {
            const uint32_t length = Dword();
            // The check must come before the copy, as assign would quietly shorten a length that
            // runs past the end and m_at would then leave the file.
            Need(length, code == kName ? "name" : "string");
            token.kind = code == kName ? XToken::Name : XToken::String;
            token.text.assign(m_file, m_at, length);
            m_at += length;
            return token;
        }
        case kInteger:
            token.kind = XToken::Integer;
            token.number = Dword();
            return token;
        case kGuid:
            Need(16, "GUID");
            m_at += 16;
            token.kind = XToken::Guid;
            return token;
        case kIntegerList:
        case kFloatList:
            m_listLeft = Dword();
            m_listFloats = code == kFloatList;
            // The whole list is checked as soon as its count is known, so a false count fails
            // before any element is handed out. Three 8-byte floats need 24 bytes, three integers
            // 12.
            Need(static_cast<size_t>(m_listLeft) * (m_listFloats ? m_floatBytes : 4), "number list");
            break;
        case kOpenBrace:
            token.kind = XToken::OpenBrace;
            return token;
        case kCloseBrace:
            token.kind = XToken::CloseBrace;
            return token;
        case kComma:
        case kSemicolon:
            token.kind = XToken::Separator;
            return token;
        case kTemplate:
            token.kind = XToken::Template;
            return token;
        default:
            if ((code >= kFirstPunctuation && code <= kLastPunctuation) || (code >= kFirstType && code <= kLastType)) {
                token.kind = XToken::Other;
                return token;
            }
            throw CXFileError("unknown binary token " + std::to_string(code) + " at byte " +
                              std::to_string(token.offset));
        }
    }
    // Only a list with elements left gets here, either just opened or continued from an earlier
    // call, so the decrement cannot wrap.
    token.offset = m_at;
    --m_listLeft;
    if (!m_listFloats) {
        token.kind = XToken::Integer;
        token.number = Dword();
        return token;
    }
    token.kind = XToken::Float;
    Need(m_floatBytes, "float");
    if (m_floatBytes == 8) {
        double value = 0;
        // Copied with memcpy because a list element may lie at any alignment.
        std::memcpy(&value, m_file.data() + m_at, 8);
        token.number = value;
    } else {
        float value = 0;
        std::memcpy(&value, m_file.data() + m_at, 4);
        token.number = value;
    }
    m_at += m_floatBytes;
    // Infinities and NaNs have no place in a model, and would turn into undefined integer conversions later.
    if (!std::isfinite(token.number))
        throw CXFileError("float that is not finite at byte " + std::to_string(token.offset));
    return token;
}

void CXTokens::SkipSpaceAndComments()
{
    // Loops because a comment may be followed by more space and further comments. A single slash
    // stops the loop and is then refused by LexText.
    while (m_at < m_file.size()) {
        const char c = m_file[m_at];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            ++m_at;
        } else if (c == '#' || (c == '/' && m_at + 1 < m_file.size() && m_file[m_at + 1] == '/')) {
            const size_t end = m_file.find('\n', m_at);
            // A comment on the last line may lack a newline; it then runs to the end of the file.
            m_at = end == std::string::npos ? m_file.size() : end + 1;
        } else {
            return;
        }
    }
}

XToken CXTokens::LexText()
{
    SkipSpaceAndComments();
    XToken token;
    token.offset = m_at;
    if (m_at == m_file.size())
        return token;
    const char c = m_file[m_at];
    const bool digitFollows = m_at + 1 < m_file.size() && IsDigit(m_file[m_at + 1]);
    // A sign or point starts a number only with a digit behind it: -5, .5 and -.5 qualify. A lone
    // point becomes Other and a lone sign is an error.
    if (IsDigit(c) || ((c == '-' || c == '+' || c == '.') && digitFollows) ||
        ((c == '-' || c == '+') && m_at + 2 < m_file.size() && m_file[m_at + 1] == '.' && IsDigit(m_file[m_at + 2])))
        return LexNumber();
    if (IsLetter(c)) {
        size_t end = m_at;
        while (end < m_file.size() && IsNameChar(m_file[end]))
            ++end;
        token.text.assign(m_file, m_at, end - m_at);
        token.kind = token.text == "template" ? XToken::Template : XToken::Name;
        m_at = end;
        return token;
    }
    // Strings have no escapes: a backslash is kept as it is and the next quote ends the text. With
    // quotes at bytes 20 and 23 the length is 23 - 20 - 1 = 2.
    if (c == '"') {
        const size_t end = m_file.find('"', m_at + 1);
        if (end == std::string::npos)
            throw CXFileError("unterminated string at byte " + std::to_string(m_at));
        token.kind = XToken::String;
        token.text.assign(m_file, m_at + 1, end - m_at - 1);
        m_at = end + 1;
        return token;
    }
    if (c == '<')
        return LexGuid();
    ++m_at;
    switch (c) {
    case '{':
        token.kind = XToken::OpenBrace;
        return token;
    case '}':
        token.kind = XToken::CloseBrace;
        return token;
    case ';':
    case ',':
        token.kind = XToken::Separator;
        return token;
    case '[':
    case ']':
    case '(':
    case ')':
    case '.':
        token.kind = XToken::Other;
        return token;
    default:
        throw CXFileError("unexpected character " + std::to_string(static_cast<unsigned char>(c)) + " at byte " +
                          std::to_string(token.offset));
    }
}

// LexText calls this only when a digit is sure to come, after at most a sign and a point. The scan
// fixes where the number ends, and the conversion must then use up exactly that text.
XToken CXTokens::LexNumber()
{
    XToken token;
    token.offset = m_at;
    size_t end = m_at;
    if (m_file[end] == '-' || m_file[end] == '+')
        ++end;
    bool whole = true;
    while (end < m_file.size() && IsDigit(m_file[end]))
        ++end;
    if (end < m_file.size() && m_file[end] == '.') {
        // A point alone makes the number a Float, so "3." is one although its value is whole.
        whole = false;
        ++end;
        while (end < m_file.size() && IsDigit(m_file[end]))
            ++end;
    }
    if (end < m_file.size() && (m_file[end] == 'e' || m_file[end] == 'E')) {
        size_t exponent = end + 1;
        if (exponent < m_file.size() && (m_file[exponent] == '-' || m_file[exponent] == '+'))
            ++exponent;
        // The exponent is taken only if it has a digit; "1e" reads as the integer 1 followed by
        // the name e.
        if (exponent < m_file.size() && IsDigit(m_file[exponent])) {
            whole = false;
            end = exponent;
            while (end < m_file.size() && IsDigit(m_file[end]))
                ++end;
        }
    }
    // from_chars takes no leading plus, and reads the same whatever the program's locale.
    const char *first = m_file.data() + m_at + (m_file[m_at] == '+' ? 1 : 0);
    const char *last = m_file.data() + end;
    bool read = false;
    if (whole) {
        long long value = 0;
        const std::from_chars_result result = std::from_chars(first, last, value);
        read = result.ec == std::errc() && result.ptr == last;
        token.kind = XToken::Integer;
        token.number = static_cast<double>(value);
    } else {
        // Not every C++ library has from_chars for floating point (the browser build's has not); strtod reads
        // the text checked above the same way, since the program never leaves the "C" locale.
        const std::string text(first, last);
        char *stop = nullptr;
        // strtod sets errno on a range error but never clears it, so an old value would be
        // mistaken for a failure. "1e999" is refused this way.
        errno = 0;
        token.number = std::strtod(text.c_str(), &stop);
        read = errno == 0 && stop == text.c_str() + text.size();
        token.kind = XToken::Float;
    }
    if (!read)
        throw CXFileError("number out of range at byte " + std::to_string(m_at));
    m_at = end;
    return token;
}

XToken CXTokens::LexGuid()
{
    XToken token;
    token.offset = m_at;
    // <XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX>: 36 characters, a few spaces allowed around them.
    constexpr size_t kLongest = 48;
    size_t end = m_at + 1;
    // At most 48 characters are passed over in search of the closing bracket, so a stray < does
    // not scan the rest of the file. The dashes' places and the digit count are not checked, and
    // the value is not kept.
    while (end < m_file.size() && end - m_at <= kLongest && m_file[end] != '>') {
        if (!IsHexOrDash(m_file[end]) && m_file[end] != ' ')
            throw CXFileError("bad character in GUID at byte " + std::to_string(end));
        ++end;
    }
    if (end == m_file.size() || m_file[end] != '>')
        throw CXFileError("unterminated GUID at byte " + std::to_string(m_at));
    token.kind = XToken::Guid;
    m_at = end + 1;
    return token;
}
