// The tokens of an X file, text or binary form alike, read from memory with every length checked against the
// bytes that are left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// What made the reader give up on a file, with the byte offset where it did. The reader unwinds with it from
// any depth of its descent; it never leaves the X-file folder.
class CXFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct XToken {
    enum Kind {
        End,     // no bytes left
        Name,    // identifiers: template and object types, object names, references
        String,  // a quoted string
        Integer, // a whole number (text without a point or exponent, binary integers and integer lists)
        Float,   // text numbers with a point or exponent, binary float lists
        Guid,    // <...>
        OpenBrace,
        CloseBrace,
        Separator, // ; and ,
        Template,  // the template keyword
        Other,     // the rest of the template syntax: [ ] ( ) . and, in binary, the primitive type keywords
    };
    Kind kind = End;
    std::string text;  // names and strings
    double number = 0; // integers and floats
    size_t offset = 0; // where the token starts in the file
};

class CXTokens {
public:
    // Reads the 16-byte header ("xof 0303txt 0032"); throws for anything but an uncompressed text or binary
    // file with 32- or 64-bit floats.
    explicit CXTokens(const std::string &file);

    const XToken &Peek();
    XToken Next();

    // Bytes after the last token taken (a token only peeked at counts as not taken).
    size_t Remaining() const;
    // The fewest bytes one more number can take: a digit in text, a list element in binary.
    size_t BytesPerNumber() const { return m_binary ? 4 : 1; }

    // Throws with the offset of the next token.
    [[noreturn]] void Fail(const std::string &what);

private:
    XToken Lex();
    XToken LexText();
    XToken LexBinary();
    XToken LexNumber();
    XToken LexGuid();
    void SkipSpaceAndComments();
    uint16_t Word();
    uint32_t Dword();
    void Need(size_t bytes, const char *what);

    const std::string &m_file;
    size_t m_at = 16;
    size_t m_taken = 16; // m_at before the peeked token
    bool m_binary = false;
    size_t m_floatBytes = 4;
    uint32_t m_listLeft = 0; // elements of the binary integer or float list being read
    bool m_listFloats = false;
    bool m_peeked = false;
    XToken m_next;
};
