// The texts of `eggcatch --help` around the option list; README.md says the same for readers of the source.
// The second column starts where CLI11 starts the options' descriptions.
#include "shell/help_text.h"

// Holds the fixed texts as plain constants, one per section, with no code that builds them from
// the key table or the option parser, so a changed key, file name or variable must be changed here
// by hand. The included header declares each array extern, which gives it external linkage;
// without that, a const array at namespace scope would be visible in this source alone.
// Neighbouring literals join with nothing between them, so each printed line carries its own
// newline.
const char kHelpUsage[] = "Usage: eggcatch [OPTIONS]               the game in its window\n"
                          "       eggcatch --headless [OPTIONS]    the game without a window, driven by a key script\n"
                          "                                        (tests, replays, bug reports)\n";

// Descriptions start after 30 characters, counting the two leading spaces, so a reworded key needs
// its padding adjusted. Z and Y share a row because keys are read by position: the key left of X
// is the same key whichever letter is printed on it.
const char kHelpKeys[] =
    "Keys (read by position, so on a German or Czech keyboard the key left of X is Y):\n"
    "  Left Shift or A             wolf to the upper left (alarm: hour + 1)\n"
    "  Left Ctrl, Z or Y           wolf to the lower left (alarm: hour + 1)\n"
    "  Right Shift or K            wolf to the upper right (alarm: minute + 1)\n"
    "  Right Ctrl or M             wolf to the lower right (alarm: minute + 1)\n"
    "  F1 / F2                     start Game A / Game B\n"
    "  F3                          show the alarm time while held, stop the alarm, back to the clock\n"
    "  F4                          set the alarm; switches it on or off\n"
    "  Esc                         menu; from the menu, quit\n"
    "  arrows, Enter, Space        menu; Space also turns the console round\n"
    "  Numpad + / -                view nearer / farther\n"
    "  letters, digits, Backspace  your name for the high-score table\n"
    "  Alt+Enter                   window / full screen\n"
    "  F12                         the picture as a PNG in your pictures folder (else the data folder)\n";

// The first row pairs its two lists in order, clockwise from the upper left: X is upper left, B is
// lower right. F3, F4 and Esc refer to rows of the keys text.
const char kHelpGamepad[] =
    "Gamepad (plugged in at any time):\n"
    "  X / Y / B / A               wolf to the upper left / upper right / lower right / lower left\n"
    "  d-pad or left stick diagonals\n"
    "                              the same four positions\n"
    "  A                           also Enter (menus, skips, names)\n"
    "  Start / Back                Game A / Game B\n"
    "  left / right shoulder       time / alarm (F3 / F4)\n"
    "  Guide (menu button)         Esc\n"
    "  d-pad up, down, left, right the arrow keys\n";

// Running prose without a second column, so its lines are broken by hand.
const char kHelpFiles[] =
    "Files:\n"
    "  Settings (setup.cfg, x05.dat), the alarm (x04.dat) and the high-score tables (x1a.dat ... x3b.dat)\n"
    "  live in $XDG_DATA_HOME/eggcatch (normally ~/.local/share/eggcatch), or in the folder given with\n"
    "  --workdir; a headless run takes its relative paths in that folder. A damaged table is kept beside\n"
    "  as <name>.damaged before it starts anew; a file the game cannot read or save is named on standard\n"
    "  error (and in the window), never written over, and the exit status is 1 while a save is still owed.\n"
    "  Meshes and pictures come from $EGGCATCH_MEDIA, else from media/, ../media/ or\n"
    "  ../share/eggcatch/media/ beside the program.\n";

// Uses the same 30-character column as the keys and gamepad texts.
const char kHelpEnvironment[] =
    "Environment:\n"
    "  XDG_DATA_HOME, HOME         where the data folder is\n"
    "  EGGCATCH_MEDIA              the folder of meshes and pictures\n"
    "  EGGCATCH_SCORE_MAIL_TO      the score mail goes to this address when the game ends (none without it)\n"
    "  EGGCATCH_SENDMAIL           the mail program that submits it instead of sendmail\n"
    "  SDL_VIDEODRIVER             e.g. offscreen: a headless run's OpenGL renderer needs no display\n"
    "  SDL_AUDIODRIVER             e.g. disk, with SDL_DISKAUDIOFILE=FILE: a run's sound as raw PCM\n";
