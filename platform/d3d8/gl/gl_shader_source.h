// The GLSL bodies of a fixed-function shader variant.
#pragma once

#include "platform/d3d8/fixed_function_key.h"

#include <string>

// The GLSL bodies (without the #version line) of the variant: the common part of GLSL 3.30 and GLSL ES 3.00.
std::string VertexSourceOf(const FixedFunctionKey &key);
std::string FragmentSourceOf(const FixedFunctionKey &key);
