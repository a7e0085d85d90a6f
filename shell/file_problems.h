// The player's file problems said, and the saves still owed tried a last time as the program ends.
#pragma once

#include <string>

// Says every problem told since the last call on standard error; returns them together, for the window's notice
// (a message box, the page's status line), or empty when there were none.
std::string SayFileProblems();
// Writes what the disk has not taken yet (high scores, settings, the alarm) and says on standard error what
// still fails. True when everything is saved.
bool SaveOwedAtEnd();
