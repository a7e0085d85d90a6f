// Test files in the binary X form: the header, then tokens (names, strings, integers, integer and float lists,
// GUIDs, braces, separators), little-endian as the format has them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

// Builds a binary X file in memory, with the header already in place once the object is
// constructed. Every token begins with Word, which appends its two-byte number, and counted tokens
// add a Dword and their payload. The calls return the writer itself, so a chain of them reads in
// file order, and bytes holds the result at any point. Braces and separators are left to the
// caller.
class BinaryXWriter {
public:
    explicit BinaryXWriter(bool doubles = false) : m_doubles(doubles)
    {
        // The last four digits give the width of the floats that follow, so they must agree with
        // m_doubles, which Floats reads.
        bytes = doubles ? "xof 0303bin 0064" : "xof 0303bin 0032";
    }
    BinaryXWriter &Name(const std::string &s) { return Word(1).Dword(static_cast<uint32_t>(s.size())).Text(s); }
    BinaryXWriter &String(const std::string &s)
    {
        // The closing 20 belongs to the string itself: "ab" takes 2 + 4 + 2 + 2 = 10 bytes.
        return Word(2).Dword(static_cast<uint32_t>(s.size())).Text(s).Word(20);
    }
    BinaryXWriter &Integer(uint32_t v) { return Word(3).Dword(v); }
    BinaryXWriter &Guid() { return Word(5).Text(std::string(16, '\x11')); }
    BinaryXWriter &Ints(std::initializer_list<uint32_t> v)
    {
        Word(6).Dword(static_cast<uint32_t>(v.size()));
        for (uint32_t x : v)
            Dword(x);
        return *this;
    }
    BinaryXWriter &Floats(std::initializer_list<double> v)
    {
        // The count is of elements, not bytes: two doubles write 2 and then 16 bytes.
        Word(7).Dword(static_cast<uint32_t>(v.size()));
        for (double x : v) {
            const float f = static_cast<float>(x);
            if (m_doubles)
                bytes.append(reinterpret_cast<const char *>(&x), 8);
            else
                bytes.append(reinterpret_cast<const char *>(&f), 4);
        }
        return *this;
    }
    BinaryXWriter &Open() { return Word(10); }
    BinaryXWriter &Close() { return Word(11); }
    BinaryXWriter &Semicolon() { return Word(20); }
    BinaryXWriter &Template() { return Word(31); }
    BinaryXWriter &Word(uint16_t w)
    {
        // Appended in host byte order, which matches the format on little-endian machines.
        bytes.append(reinterpret_cast<const char *>(&w), 2);
        return *this;
    }
    BinaryXWriter &Dword(uint32_t d)
    {
        bytes.append(reinterpret_cast<const char *>(&d), 4);
        return *this;
    }
    BinaryXWriter &Text(const std::string &s)
    {
        bytes += s;
        return *this;
    }
    std::string bytes;

private:
    bool m_doubles;
};
