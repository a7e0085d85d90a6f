// Test support: one table of tools/tables.json with all whitespace taken out, for simple pattern matching.
#pragma once

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// The text of the table `"name": [...]`, without whitespace; "" when the file or the table is missing.
inline std::string TablesJsonSection(const std::string &name)
{
    std::ifstream in(EGGCATCH_SOURCE_DIR "/tools/tables.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    all.erase(std::remove_if(all.begin(), all.end(), [](unsigned char c) { return std::isspace(c); }), all.end());
    const std::string key = "\"" + name + "\":[";
    const size_t start = all.find(key);
    if (start == std::string::npos)
        return "";
    int depth = 0;
    for (size_t i = start + key.size() - 1; i < all.size(); ++i) {
        if (all[i] == '[')
            ++depth;
        else if (all[i] == ']' && --depth == 0)
            return all.substr(start, i + 1 - start);
    }
    return "";
}

} // namespace testsupport
