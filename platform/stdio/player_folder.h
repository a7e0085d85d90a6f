// Where the player's own files (settings, alarm, high scores) live, and how a finished save reaches lasting
// storage; each target answers both in its own file.
#pragma once

#include <string>

// The folder, made when missing; empty when none can be found or made, with `why` saying which and why.
std::string PlayerDataFolder(std::string &why);
// Called after every completed save of the file at `path`: where the player's files only last once handed on
// (the browser's storage), a file in the player's folder is handed on now.
void KeepSavedFile(const std::string &path);
