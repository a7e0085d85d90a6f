// Reading decimal integers from text with the range checked (fscanf's "%d" leaves an out-of-range number
// undefined).
#include "platform/stdio/read_decimal.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

bool ReadDecimalInt(const std::string &text, size_t &at, int *value)
{
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    while (at < text.size() && isSpace(text[at]))
        ++at;
    // Longer digit runs than this cannot fit; they are read to their end and refused.
    char number[24];
    size_t length = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        number[length++] = text[at++];
    const size_t signLength = length;
    bool digits = false, tooLong = false;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        digits = true;
        // Leading zeros do not count towards the length.
        if (text[at] != '0' || length > signLength) {
            if (length < sizeof number - 2)
                number[length++] = text[at];
            else
                tooLong = true;
        }
    }
    if (!digits || tooLong)
        return false;
    if (length == signLength)
        number[length++] = '0';
    number[length] = '\0';
    errno = 0;
    const long parsed = std::strtol(number, nullptr, 10);
    if (errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    *value = static_cast<int>(parsed);
    return true;
}
