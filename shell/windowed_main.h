// The game in its window, as a player starts it:
//   eggcatch [--workdir DIR] [--seed N] [--clock YYYY-MM-DDTHH:MM:SS] [--record FILE] [--replay FILE]
//            [--state-out FILE]
// Settings and scores live in the player's data folder (see platform/stdio/player_folder.h) unless
// --workdir names another.
#pragma once

int WindowedMain(int argc, char **argv);
