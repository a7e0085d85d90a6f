// Saying the player's file problems, and the last try of the owed saves at the program's end.
#include "shell/file_problems.h"

#include "game/score_table.h"
#include "platform/stdio/file_notices.h"
#include "platform/stdio/player_file.h"

#include <cstdio>
#include <string>

std::string SayFileProblems()
{
    std::string all;
    for (const std::string &problem : TakeFileProblems()) {
        std::fprintf(stderr, "eggcatch: %s\n", problem.c_str());
        all += (all.empty() ? "" : "\n\n") + problem;
    }
    return all;
}

bool SaveOwedAtEnd()
{
    const bool scores = SaveOwedScores();
    const bool files = SaveOwedFiles();
    SayFileProblems();
    if (scores && files)
        return true;
    std::fprintf(stderr, "eggcatch: not everything could be saved before the end; the reasons are above\n");
    return false;
}
