// The bounded text copy: cut to the length less one and always terminated.
#include "assets/text_copy.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Runs the bounded copy over a table of source, length and expected text, then over the calls that
// must leave the target alone.
struct CopyCase {
    const char *source;
    int length;
    const char *expected;
};
const CopyCase kCopies[] = {
    {"display1", -1, "display1"},
    {"display1", 5, "disp"},
    {"abc", 10, "abc"},
    {"abc", 1, ""},
};

TEST(CopyTextTest, CopiesAtMostLengthMinusOneCharactersAndTerminates)
{
    for (const CopyCase &c : kCopies) {
        char target[16];
        // The '#' fill leaves no stray zero in the target, so a missing terminator would show up
        // in the comparison.
        std::memset(target, '#', sizeof(target));
        CopyText(target, c.source, c.length);
        EXPECT_STREQ(target, c.expected) << c.source << " " << c.length;
    }
    char untouched[4] = "xyz";
    CopyText(untouched, "abc", 0);
    CopyText(untouched, nullptr, 3);
    CopyText(nullptr, "abc", 3);
    EXPECT_STREQ(untouched, "xyz");
}

} // namespace
