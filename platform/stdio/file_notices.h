// What went wrong with the player's files, in words: each problem waits here until the program's shell says
// it (on standard error, in a message box, on the page's status line), as a save deep in a game tick has no
// way of its own to reach the player.
#pragma once

#include <string>
#include <vector>

// Adds a sentence for the player: which file, what is kept, and why.
void TellFileProblem(const std::string &text);
// The same, but a sentence told before in this run is not told again (a file read anew with every device).
void TellFileProblemOnce(const std::string &text);
// The sentences told since the last call, oldest first.
std::vector<std::string> TakeFileProblems();
// The same problem told in one sentence: "name: what (cause)".
std::string FileProblemText(const std::string &path, const std::string &what, const std::string &cause);
