// Reading decimal integers from a file's text the way "%d" does, but with a number that does not fit an int
// refused instead of left undefined.
#pragma once

#include <cstddef>
#include <string>

// From `at`, skips white space, then reads an optional sign and decimal digits. True with *value set when they
// form a number that fits an int; false (with *value untouched) otherwise. `at` ends after the last digit read.
bool ReadDecimalInt(const std::string &text, size_t &at, int *value);
