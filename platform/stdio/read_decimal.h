// Reading decimal integers from a text stream the way "%d" does, but with a number that does not fit an int
// refused instead of left undefined.
#pragma once

#include <cstdio>

// Skips white space, then reads an optional sign and decimal digits. True with *value set when they form a
// number that fits an int; false (with *value untouched) otherwise. Stops after the last digit it reads.
bool ReadDecimalInt(std::FILE *file, int *value);
