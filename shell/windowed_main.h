// The game in its window, as a player starts it. Settings and scores live in the player's data folder (see
// platform/stdio/player_folder.h) unless the command line names another work folder.
#pragma once

#include "shell/game_app.h"

#include <string>

// Enters the work folder (the player's data folder when `workDir` is empty), opens the window and runs the game
// until it ends; returns the exit status.
int RunWindowed(const std::string &workDir, GameAppOptions options);
