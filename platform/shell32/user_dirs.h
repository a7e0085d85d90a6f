// The freedesktop.org user folders as user-dirs.dirs names them (XDG_PICTURES_DIR="$HOME/Pictures").
#pragma once

#include <string>

// The path the file's text gives the entry `name` (for example "XDG_PICTURES_DIR"), with $HOME replaced by
// home; empty when the entry is missing, malformed, relative, or names the home folder itself (which the
// freedesktop.org rules read as the folder switched off).
std::string UserDirFromConfig(const std::string &text, const std::string &name, const std::string &home);
