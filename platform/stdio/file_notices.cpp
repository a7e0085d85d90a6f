// The player-file problems not yet said.
#include "platform/stdio/file_notices.h"

#include <set>
#include <utility>

namespace {

// Made on first use, so a problem told during static start-up still finds its list.
std::vector<std::string> &Waiting()
{
    static std::vector<std::string> problems;
    return problems;
}

} // namespace

void TellFileProblem(const std::string &text) { Waiting().push_back(text); }

void TellFileProblemOnce(const std::string &text)
{
    static std::set<std::string> told;
    // Taking the problems does not empty this set; the same path with another cause is a new
    // sentence.
    if (told.insert(text).second)
        TellFileProblem(text);
}

// Leaves an empty list behind, so no sentence is handed out twice.
std::vector<std::string> TakeFileProblems() { return std::exchange(Waiting(), {}); }

std::string FileProblemText(const std::string &path, const std::string &what, const std::string &cause)
{
    return path + ": " + what + " (" + cause + ")";
}
