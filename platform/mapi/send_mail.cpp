// MAPISendMail: the message goes to the system's mail submission program, started directly (no shell) with a
// fixed argument list; the message text travels only through its standard input.
#include "platform/mapi/mail_message.h"
#include "platform/mapi/mapi.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// An empty variable counts as unset. The last fallback is returned without a test, so the caller
// checks that the result can be executed.
const char *SubmissionProgram()
{
    const char *configured = std::getenv("EGGCATCH_SENDMAIL");
    if (configured && *configured)
        return configured;
    return access("/usr/sbin/sendmail", X_OK) == 0 ? "/usr/sbin/sendmail" : "/usr/lib/sendmail";
}

// Writes everything, without letting a reader that went away raise SIGPIPE in the game.
bool WriteAll(int fd, const std::string &text)
{
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // While SIGPIPE is blocked, writing to a pipe without a reader fails with EPIPE and leaves the
    // signal pending instead of ending the process.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    bool ok = true;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (!ok) {
        const timespec none = {0, 0};
        // The pending SIGPIPE has to be taken before the old mask returns, or it would be
        // delivered then. The zero timeout keeps this from waiting when the write failed for
        // another reason.
        sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return ok;
}

} // namespace

ULONG MAPISendMail(LHANDLE, ULONG_PTR, MapiMessage *message, FLAGS, ULONG)
{
    if (!message || message->nFileCount != 0)
        return message ? MAPI_E_NOT_SUPPORTED : MAPI_E_FAILURE;
    std::string text;
    if (!ComposeMailMessage(*message, &text))
        return MAPI_E_INVALID_RECIPS;

    const char *program = SubmissionProgram();
    if (access(program, X_OK) != 0)
        return MAPI_E_FAILURE;
    int input[2];
    // Close-on-exec keeps the child from inheriting the write end, which would stop it from ever
    // seeing the end of its input.
    if (pipe2(input, O_CLOEXEC) != 0)
        return MAPI_E_FAILURE;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 does not carry close-on-exec, so standard input stays open in the
    // started program.
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char arg0[] = "sendmail", arg1[] = "-oi", arg2[] = "-t";
    char *const argv[] = {arg0, arg1, arg2, nullptr};
    pid_t child = -1;
    // posix_spawn returns an error number rather than -1, hence the comparison with 0 below.
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With our copy of the read end closed, a write fails once the child is gone instead of
    // blocking on a full pipe.
    close(input[0]);
    if (spawned != 0) {
        close(input[1]);
        return MAPI_E_FAILURE;
    }
    const bool written = WriteAll(input[1], text);
    // Closing marks the end of the message and must come before the wait, or the child would wait
    // for more input while we wait for it.
    close(input[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A complete write is not enough: the program must also exit normally with code 0.
    const bool delivered = written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return delivered ? SUCCESS_SUCCESS : MAPI_E_FAILURE;
}
