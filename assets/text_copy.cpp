// The bounded text copy: always terminated, unlike strncpy alone.
#include "assets/text_copy.h"

#include <cstring>

void CopyText(char *target, const char *source, int length)
{
    if (!target || !source || length == 0)
        return;
    if (length == -1) {
        std::strcpy(target, source);
        return;
    }
    if (length < 0)
        return;
    std::strncpy(target, source, static_cast<size_t>(length));
    target[length - 1] = '\0';
}
