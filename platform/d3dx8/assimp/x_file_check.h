// Checks on a text X file that the X reader underneath does not make itself and would crash on.
#pragma once

#include <string>

// False when a text X file has a material list that announces materials but holds none (neither a Material
// nor a reference to one), a face without corners, or a face naming a vertex or normal its mesh does not have;
// true for every other file, binary ones included.
bool XFileIsSound(const std::string &file);
