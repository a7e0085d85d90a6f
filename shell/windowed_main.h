// The game in its window, as a player starts it:
//   eggcatch [--workdir DIR] [--seed N] [--clock YYYY-MM-DDTHH:MM:SS] [--record FILE] [--replay FILE]
//            [--state-out FILE]
// Settings and scores live in the player's data folder ($XDG_DATA_HOME/eggcatch, made when missing) unless
// --workdir names another.
#pragma once

#include <string>

// The folder the game works in; empty when none can be found or made.
std::string PlayerDataFolder();
int WindowedMain(int argc, char **argv);
