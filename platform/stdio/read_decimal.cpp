// Reading decimal integers from a text stream with the range checked (fscanf's "%d" leaves an out-of-range
// number undefined).
#include "platform/stdio/read_decimal.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

bool ReadDecimalInt(std::FILE *file, int *value)
{
    int c = std::getc(file);
    while (c != EOF && std::isspace(c))
        c = std::getc(file);
    // Longer digit runs than this cannot fit; they are read to their end and refused.
    char text[24];
    size_t length = 0;
    if (c == '-' || c == '+') {
        text[length++] = static_cast<char>(c);
        c = std::getc(file);
    }
    const size_t signLength = length;
    bool digits = false, tooLong = false;
    while (c != EOF && std::isdigit(c)) {
        digits = true;
        // Leading zeros do not count towards the length.
        if (c != '0' || length > signLength) {
            if (length < sizeof text - 2)
                text[length++] = static_cast<char>(c);
            else
                tooLong = true;
        }
        c = std::getc(file);
    }
    if (c != EOF)
        std::ungetc(c, file);
    if (!digits || tooLong)
        return false;
    if (length == signLength)
        text[length++] = '0';
    text[length] = '\0';
    errno = 0;
    const long number = std::strtol(text, nullptr, 10);
    if (errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return false;
    *value = static_cast<int>(number);
    return true;
}
