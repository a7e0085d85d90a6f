// ReadDecimalInt: numbers as "%d" reads them, numbers too large for an int refused, and where reading stops.
#include "platform/stdio/read_decimal.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

struct Case {
    const char *text;
    bool read;
    int value;
    const char *rest; // what the text holds after where the call stopped
};

// In "- 1" the sign is consumed although no digit follows, while the x of "x1" stays in the
// stream.
const Case kCases[] = {
    {"42", true, 42, ""},
    {"  \n\t-17 5", true, -17, " 5"},
    {"+8x", true, 8, "x"},
    {"2147483647", true, INT_MAX, ""},
    {"-2147483648", true, INT_MIN, ""},
    {"2147483648", false, 0, ""},
    {"-2147483649 1", false, 0, " 1"},
    {"99999999999999999999999999999999 1", false, 0, " 1"},
    {"000000000000000000000000000000007", true, 7, ""},
    {"-000", true, 0, ""},
    {"", false, 0, ""},
    {"x1", false, 0, "x1"},
    {"- 1", false, 0, " 1"},
};

TEST(ReadDecimalInt, ReadsNumbersThatFitAndStopsAfterTheDigits)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        size_t at = 0;
        int value = 12345;
        EXPECT_EQ(ReadDecimalInt(text, at, &value), c.read);
        EXPECT_EQ(value, c.read ? c.value : 12345);
        EXPECT_EQ(text.substr(at), c.rest);
    }
}

} // namespace
