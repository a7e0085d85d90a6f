// The data of X-file objects as one stream over both forms: numbers with the text's separators skipped and the
// binary lists taken element by element, strings, object headers and references, and whole objects skipped.
#pragma once

#include "platform/d3dx8/x_file/x_tokens.h"

#include <cstdint>
#include <string>

// What comes next where an object may hold child objects.
struct XEntry {
    enum Kind { End, Close, Object, Reference };
    Kind kind = End;
    std::string type; // an object's template name
    std::string name; // an object's own name, or the name a reference points at (may be empty)
};

class CXDataStream {
public:
    explicit CXDataStream(const std::string &file) : m_tokens(file) {}

    // A count of items of `numbersPerItem` numbers each, refused when the rest of the file cannot hold that
    // many or when it passes `limit`; so no count read here can make the reader allocate more than the file.
    uint32_t ReadCount(size_t numbersPerItem, uint32_t limit, const char *what);
    // A whole number below `size`.
    uint32_t ReadIndex(uint32_t size, const char *what);
    uint32_t ReadInteger(const char *what);
    float ReadFloat(const char *what);
    std::string ReadString(const char *what);

    // The next child object, reference or closing brace (consumed); template declarations on the way are
    // skipped. An object's opening brace and the GUID after it are consumed with it.
    XEntry NextEntry();
    // The rest of an object whose opening brace has been read, up to and with its closing brace: its data or
    // what is left of it, and its children.
    void SkipRest();

    [[noreturn]] void Fail(const std::string &what) { m_tokens.Fail(what); }

private:
    XToken NextValue(const char *what);
    void SkipSeparators();

    CXTokens m_tokens;
};
