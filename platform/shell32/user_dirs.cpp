// Reading one entry of user-dirs.dirs: a shell-quoted value read without a shell, so nothing in the file can
// run or expand anything but the one $HOME the format allows.
#include "platform/shell32/user_dirs.h"

#include <sstream>

namespace {

// The value between the double quotes, with backslash escapes undone; false when the quoting is broken.
bool Unquote(const std::string &quoted, std::string *value)
{
    if (quoted.size() < 2 || quoted.front() != '"')
        return false;
    value->clear();
    for (size_t i = 1; i < quoted.size(); ++i) {
        const char c = quoted[i];
        if (c == '"')
            return quoted.find_first_not_of(" \t\r", i + 1) == std::string::npos;
        if (c == '\\') {
            if (++i == quoted.size())
                return false;
            value->push_back(quoted[i]);
        } else {
            value->push_back(c);
        }
    }
    return false;
}

} // namespace

std::string UserDirFromConfig(const std::string &text, const std::string &name, const std::string &home)
{
    std::istringstream lines(text);
    std::string line, found;
    bool seen = false;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, name.size() + 1, name + "=") != 0)
            continue;
        // The last entry counts, as when the shell reads the file.
        seen = Unquote(line.substr(start + name.size() + 1), &found);
    }
    if (!seen)
        return std::string();
    std::string path;
    if (found.compare(0, 5, "$HOME") == 0 && (found.size() == 5 || found[5] == '/')) {
        if (home.empty() || home[0] != '/')
            return std::string();
        path = home + found.substr(5);
    } else if (!found.empty() && found[0] == '/') {
        path = found;
    } else {
        return std::string();
    }
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::string plainHome = home;
    while (plainHome.size() > 1 && plainHome.back() == '/')
        plainHome.pop_back();
    return path == plainHome ? std::string() : path;
}
