// The bounded text copy the loaders keep their file and texture names with.
#pragma once

// Copies a zero-terminated text; length -1 copies all of it, otherwise the copy is cut to length - 1 characters.
void CopyText(char *target, const char *source, int length);
