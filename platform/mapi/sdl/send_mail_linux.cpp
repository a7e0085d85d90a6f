// MAPISendMail on Linux: the message goes to the system's mail submission program, started directly (no shell)
// with a fixed argument list; the message text travels only through its standard input. The caller's window keeps
// being dispatched while the program runs, and a program that stalls is stopped after a few seconds.
#include "platform/mapi/mail_message.h"
#include "platform/mapi/mapi.h"
#include "platform/win32/sdl/window_object.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// A local submission takes well under a second; one that waits on a dead relay or a DNS answer would hold the
// game's way out for minutes. Counted on the message loop's clock, the one the window's timers run on.
constexpr uint64_t MailWaitLimitMs = 4000;
// How often the child is looked at between window messages.
constexpr DWORD PollMilliseconds = 20;

const char *SubmissionProgram()
{
    const char *configured = std::getenv("EGGCATCH_SENDMAIL");
    if (configured && *configured)
        return configured;
    return access("/usr/sbin/sendmail", X_OK) == 0 ? "/usr/sbin/sendmail" : "/usr/lib/sendmail";
}

// Writes what the pipe takes now, without letting a reader that went away raise SIGPIPE in the game; false once
// writing can no longer succeed.
bool WriteSome(int fd, const std::string &text, size_t &done)
{
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    bool ok = true;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n <= 0) {
            ok = false;
            const timespec none = {0, 0};
            sigtimedwait(&pipeSignal, nullptr, &none);
            break;
        }
        done += static_cast<size_t>(n);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return ok;
}

// The program and anything it started run in a process group of their own, so stopping it leaves nothing behind.
void Stop(pid_t child)
{
    kill(-child, SIGKILL);
    kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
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
    if (pipe2(input, O_CLOEXEC) != 0)
        return MAPI_E_FAILURE;
    fcntl(input[1], F_SETFL, fcntl(input[1], F_GETFL) | O_NONBLOCK);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    char arg0[] = "sendmail", arg1[] = "-oi", arg2[] = "-t";
    char *const argv[] = {arg0, arg1, arg2, nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program, &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    if (spawned != 0) {
        close(input[1]);
        return MAPI_E_FAILURE;
    }

    const uint64_t deadline = win32sdl::NowMs() + MailWaitLimitMs;
    size_t written = 0;
    bool writable = true;
    int status = 0;
    for (;;) {
        if (input[1] >= 0) {
            writable = WriteSome(input[1], text, written);
            if (!writable || written == text.size()) {
                close(input[1]);
                input[1] = -1;
            }
        }
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR))
            break;
        // The window's messages while the mail is on its way, as in every modal loop; a request to end the
        // program ends the wait too.
        if (!win32sdl::DispatchModalMessages() || win32sdl::NowMs() >= deadline) {
            if (input[1] >= 0)
                close(input[1]);
            Stop(child);
            return MAPI_E_FAILURE;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, PollMilliseconds, QS_ALLINPUT);
    }
    if (input[1] >= 0)
        close(input[1]);
    const bool delivered = writable && written == text.size() && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return delivered ? SUCCESS_SUCCESS : MAPI_E_FAILURE;
}
