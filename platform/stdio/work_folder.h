// The working folder and what lies in it, asked in the platform's own words so that the layers above it speak
// only the standard library.
#pragma once

#include <string>

// The working folder's absolute path, or empty when it cannot be told.
std::string WorkingFolder();
// Makes `folder` the working folder; false (with errno set) when it cannot be entered.
bool EnterFolder(const std::string &folder);
// Anything, file or folder, lies at `path`.
bool PathExists(const std::string &path);
// A plain file the program may read lies at `path`.
bool IsReadableFile(const std::string &path);
bool IsFolder(const std::string &path);
