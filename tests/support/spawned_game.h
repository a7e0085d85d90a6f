// Test support: the program itself started as a process of its own (posix_spawn, so a test can signal or kill
// it at a moment of its choosing), its standard error sent to a file or nowhere, and its end waited for.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace testsupport {

// Starts the build's eggcatch with the arguments; its process id, or -1.
inline pid_t SpawnGame(const std::vector<std::string> &arguments, const std::string &errorsTo = "/dev/null")
{
    const std::string program = std::string(EGGCATCH_BINARY_DIR) + "/eggcatch";
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorsTo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Waits for the run; its exit status, or 128 + the signal that ended it.
inline int WaitForGame(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace testsupport
