// The X-file data stream: numbers, strings and object structure over the tokeniser.
#include "platform/d3dx8/x_file/x_data_stream.h"

#include <cmath>
#include <limits>

// Separators carry no meaning for the readers above, so any run of them, or none, is accepted
// before a value.
void CXDataStream::SkipSeparators()
{
    while (m_tokens.Peek().kind == XToken::Separator)
        m_tokens.Next();
}

// Integers are accepted too, since text may write 1 where a float is meant. The kind is checked on
// the peeked token, so the token is consumed only if it fits.
XToken CXDataStream::NextValue(const char *what)
{
    SkipSeparators();
    const XToken::Kind kind = m_tokens.Peek().kind;
    if (kind != XToken::Integer && kind != XToken::Float)
        Fail(std::string("expected a number for ") + what);
    return m_tokens.Next();
}

uint32_t CXDataStream::ReadInteger(const char *what)
{
    SkipSeparators();
    // The range is checked before the cast, because converting a double outside the range of
    // uint32_t is undefined. A Float token is refused even when its value is whole.
    const XToken &token = m_tokens.Peek();
    if (token.kind != XToken::Integer || token.number < 0 || token.number > 4294967295.0)
        Fail(std::string("expected a whole number for ") + what);
    return static_cast<uint32_t>(m_tokens.Next().number);
}

uint32_t CXDataStream::ReadCount(size_t numbersPerItem, uint32_t limit, const char *what)
{
    const uint32_t count = ReadInteger(what);
    if (count > limit)
        Fail(std::to_string(count) + " " + what + " (more than " + std::to_string(limit) + ")");
    // The product is 64 bits wide, so a large count cannot wrap and slip under the remaining size.
    // With 3 numbers per item and 4 bytes per number, 1000 items need 12000 bytes still to come.
    if (static_cast<uint64_t>(count) * numbersPerItem * m_tokens.BytesPerNumber() > m_tokens.Remaining())
        Fail(std::to_string(count) + " " + what + " announced, more than the rest of the file holds");
    return count;
}

uint32_t CXDataStream::ReadIndex(uint32_t size, const char *what)
{
    const uint32_t index = ReadInteger(what);
    // With a size of 0 every index is refused; with 8, 0 to 7 pass.
    if (index >= size)
        Fail(std::string(what) + " " + std::to_string(index) + " out of range (" + std::to_string(size) + ")");
    return index;
}

float CXDataStream::ReadFloat(const char *what)
{
    const double value = NextValue(what).number;
    // Values are held as double, so one too large for a float is caught before narrowing.
    if (std::abs(value) > std::numeric_limits<float>::max())
        Fail(std::string("number out of range for ") + what);
    return static_cast<float>(value);
}

std::string CXDataStream::ReadString(const char *what)
{
    SkipSeparators();
    if (m_tokens.Peek().kind != XToken::String)
        Fail(std::string("expected a string for ") + what);
    return m_tokens.Next().text;
}

// A fresh entry has kind End, so the end of the input returns it unchanged. Whether an end or a
// closing brace is acceptable at this point is for the caller to decide.
XEntry CXDataStream::NextEntry()
{
    XEntry entry;
    for (;;) {
        SkipSeparators();
        XToken token = m_tokens.Next();
        switch (token.kind) {
        case XToken::End:
            return entry;
        case XToken::CloseBrace:
            entry.kind = XEntry::Close;
            return entry;
        case XToken::Template:
            // template Name { <GUID> members... }: declarations say nothing the readers do not know.
            if (m_tokens.Next().kind != XToken::Name || m_tokens.Next().kind != XToken::OpenBrace)
                Fail("malformed template declaration");
            // The template's opening brace has just been consumed, which is the state SkipRest
            // expects. The loop then looks for the next real entry.
            SkipRest();
            continue;
        case XToken::OpenBrace:
            // { name }, { name <GUID> } or { <GUID> }
            entry.kind = XEntry::Reference;
            if (m_tokens.Peek().kind == XToken::Name)
                entry.name = m_tokens.Next().text;
            // The GUID is dropped, so a reference by GUID alone comes back with an empty name.
            if (m_tokens.Peek().kind == XToken::Guid)
                m_tokens.Next();
            if (m_tokens.Next().kind != XToken::CloseBrace)
                Fail("malformed reference");
            return entry;
        case XToken::Name:
            entry.kind = XEntry::Object;
            // "Mesh Cube {" gives type "Mesh" and name "Cube"; "Mesh {" leaves the name empty.
            entry.type = std::move(token.text);
            if (m_tokens.Peek().kind == XToken::Name)
                entry.name = m_tokens.Next().text;
            if (m_tokens.Next().kind != XToken::OpenBrace)
                Fail("expected { after " + entry.type);
            if (m_tokens.Peek().kind == XToken::Guid)
                m_tokens.Next();
            return entry;
        default:
            Fail("unexpected token where an object belongs");
        }
    }
}

void CXDataStream::SkipRest()
{
    // Counted rather than recursive, so however deep an unknown object nests it costs no stack.
    size_t depth = 1;
    // Starts at 1 for the brace already read. For "1; { a } }" the depth goes 1, 2, 1, 0 and the
    // loop ends just past the object's own closing brace.
    while (depth > 0) {
        switch (m_tokens.Next().kind) {
        case XToken::End:
            // Fail does not return, so this case cannot run on into the next.
            Fail("unterminated object");
        case XToken::OpenBrace:
            ++depth;
            break;
        case XToken::CloseBrace:
            --depth;
            break;
        default:
            break;
        }
    }
}
