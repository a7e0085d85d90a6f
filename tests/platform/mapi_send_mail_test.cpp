// MAPISendMail: the message handed to the mail submission program, and every way it fails cleanly.
#include "platform/mapi/mail_message.h"
#include "platform/mapi/mapi.h"
#include "platform/win32/sdl/sdl_window.h"
#include "platform/win32/win32_ui.h"
#include "support/fake_sendmail.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::CFakeSendmail;
using testsupport::CScratchFolder;

struct Mail {
    explicit Mail(const std::string &to, const std::string &body, const std::string &subject = "Eggcatch_HighScore")
        : address(to.begin(), to.end()), text(body.begin(), body.end()), title(subject.begin(), subject.end())
    {
        address.push_back('\0');
        text.push_back('\0');
        title.push_back('\0');
        recipient = MapiRecipDesc{0, MAPI_TO, address.data(), address.data(), 0, nullptr};
        message = MapiMessage{0, title.data(), text.data(), nullptr,    nullptr, nullptr,
                              0, nullptr,      1,           &recipient, 0,       nullptr};
    }
    ULONG Send() { return MAPISendMail(0, 0, &message, MAPI_LOGON_UI, 0); }

    std::vector<char> address, text, title;
    MapiRecipDesc recipient;
    MapiMessage message;
};

TEST(MapiSendMail, HandsTheMessageToSendmailWithFixedArguments)
{
    CScratchFolder folder;
    CFakeSendmail sendmail(folder.path);
    const std::string body = "TAZ01XYZ\n#Score1A\nPepa\t120\t0a1b2c\n#";
    Mail mail("scores@example.org", body);
    ASSERT_EQ(mail.Send(), static_cast<ULONG>(SUCCESS_SUCCESS));
    EXPECT_EQ(sendmail.Args(), "-oi\n-t\n");
    const std::string message = sendmail.Message();
    EXPECT_EQ(testsupport::HeaderOf(message, "To"), "scores@example.org");
    EXPECT_EQ(testsupport::HeaderOf(message, "Subject"), "Eggcatch_HighScore");
    EXPECT_EQ(testsupport::HeaderOf(message, "Content-Type"), "text/plain; charset=windows-1250");
    EXPECT_EQ(testsupport::HeaderOf(message, "Content-Transfer-Encoding"), "quoted-printable");
    EXPECT_EQ(testsupport::DecodedBody(message), body);
}

TEST(MapiSendMail, BodyArrivesUnchangedWhateverItHolds)
{
    CScratchFolder folder;
    CFakeSendmail sendmail(folder.path);
    const std::string bodies[] = {
        "line\n.\nafter the dot",                            // a lone dot ends an SMTP message
        ".leading dot\n..two",                               // dots at line starts
        std::string("\x8A\x9A\xE8\xF8 cz =x= \t", 13),       // code page 1250 letters, '=', trailing tab
        std::string(300, 'x') + "\n" + std::string(80, '='), // lines longer than a mail line may be
        "To: other@example.org\n\nSubject: fake",            // header-looking text stays in the body
    };
    for (const std::string &body : bodies) {
        Mail mail("scores@example.org", body);
        ASSERT_EQ(mail.Send(), static_cast<ULONG>(SUCCESS_SUCCESS));
        const std::string message = sendmail.Message();
        EXPECT_EQ(testsupport::DecodedBody(message), body);
        EXPECT_EQ(testsupport::HeaderOf(message, "To"), "scores@example.org");
        // Every submitted line is short and none starts with a dot.
        std::istringstream lines(message);
        std::string line;
        while (std::getline(lines, line)) {
            EXPECT_LE(line.size(), 76u) << line;
            EXPECT_TRUE(line.empty() || line[0] != '.') << line;
        }
    }
}

TEST(MapiSendMail, FailsCleanly)
{
    CScratchFolder folder;
    {
        CFakeSendmail failing(folder.path, 75);
        Mail mail("scores@example.org", "body");
        EXPECT_EQ(mail.Send(), static_cast<ULONG>(MAPI_E_FAILURE));
    }
    {
        CFakeSendmail deaf(folder.path, 0, false);
        // Far more than a pipe holds, to a program that never reads it: no SIGPIPE, just a failure.
        Mail mail("scores@example.org", std::string(1 << 20, 'a'));
        EXPECT_EQ(mail.Send(), static_cast<ULONG>(MAPI_E_FAILURE));
    }
    setenv("EGGCATCH_SENDMAIL", (folder.path / "no-such-program").c_str(), 1);
    Mail missing("scores@example.org", "body");
    EXPECT_EQ(missing.Send(), static_cast<ULONG>(MAPI_E_FAILURE));
    unsetenv("EGGCATCH_SENDMAIL");
}

// Waits for a process to end; one already reaped by whoever inherited it is gone too. A minute is a failure (the
// child sleeps for an hour), not a guess at how long a killed process takes.
bool EndsWithinAMinute(pid_t pid)
{
    const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (process < 0)
        return errno == ESRCH;
    pollfd ended = {process, POLLIN, 0};
    const bool gone = poll(&ended, 1, 60000) == 1;
    close(process);
    return gone;
}

// The message loop's clock while the mail waits: ten milliseconds pass with every look at it, so the wait's four
// seconds go by in a few hundred passes of its loop, none of them waiting on the machine's clock, however busy
// the machine is.
uint64_t g_loopNow = 0;
uint64_t LoopNow() { return g_loopNow += 10; }
struct LoopClockInUse {
    LoopClockInUse() { Win32UseClock(LoopNow); }
    ~LoopClockInUse() { Win32UseClock(nullptr); }
};

// What the owner window saw of the wait: the loop's time at each of its timer ticks. Its first tick waits until
// the mail program has started the child it hangs in, so that the stop has something to stop.
struct OwnerWatch {
    int pidPipe = -1;
    pid_t sleeper = 0;
    std::vector<uint64_t> ticks;
} g_owner;

pid_t ReadPid(int fifo)
{
    pollfd arrived = {fifo, POLLIN, 0};
    char text[32] = {};
    if (poll(&arrived, 1, 60000) != 1 || read(fifo, text, sizeof text - 1) <= 0)
        return 0;
    return static_cast<pid_t>(std::atol(text));
}

LRESULT WatchingTimerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        if (g_owner.ticks.empty())
            g_owner.sleeper = ReadPid(g_owner.pidPipe);
        g_owner.ticks.push_back(g_loopNow);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A mail program that hangs (a dead relay, a DNS wait) is stopped once its four seconds have passed on the
// message loop's clock, with whatever it started; the window's timer keeps being dispatched all the while.
TEST(MapiSendMail, StalledProgramIsStoppedAndTheWindowRunsMeanwhile)
{
    CScratchFolder folder;
    const auto program = folder.path / "stalling-sendmail";
    const auto pidFifo = folder.path / "sleeper.pid";
    ASSERT_EQ(mkfifo(pidFifo.c_str(), 0600), 0);
    WNDCLASSA windowClass = {0, WatchingTimerProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "Mail Owner"};
    RegisterClassA(&windowClass);
    const LoopClockInUse clock;
    for (const bool reads : {true, false}) {
        SCOPED_TRACE(reads ? "a program that reads the message" : "a program that reads nothing");
        {
            std::ofstream script(program);
            script << "#!/bin/sh\n"
                   << (reads ? "cat > /dev/null\n" : "") << "sleep 3600 &\necho $! > '" << pidFifo.string()
                   << "'\nwait\n";
        }
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        setenv("EGGCATCH_SENDMAIL", program.c_str(), 1);
        // Open before the program starts, so that its write finds a reader and the first tick finds the pid.
        g_owner = OwnerWatch{open(pidFifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), 0, {}};
        ASSERT_GE(g_owner.pidPipe, 0);
        HWND owner = CreateWindowExA(0, "Mail Owner", "owner", WS_OVERLAPPED, 0, 0, 200, 200, nullptr, nullptr, nullptr,
                                     nullptr);
        ASSERT_NE(owner, nullptr);
        SetTimer(owner, 1, 30, nullptr);

        // Far more than a pipe holds, so a program that reads nothing leaves the writer waiting too.
        Mail mail("scores@example.org", reads ? "body" : std::string(1 << 20, 'a'));
        const uint64_t started = g_loopNow;
        EXPECT_EQ(mail.Send(), static_cast<ULONG>(MAPI_E_FAILURE));
        const uint64_t ended = g_loopNow;
        EXPECT_GE(ended - started, 4000u) << "the mail program was stopped before its time was up";
        EXPECT_LT(ended - started, 4300u) << "the mail program was not stopped when its time was up";
        ASSERT_FALSE(g_owner.ticks.empty()) << "the window's timer was not dispatched while the mail program ran";
        // The window was served all through the wait, never left longer than a few of its periods.
        uint64_t last = started;
        for (const uint64_t tick : g_owner.ticks) {
            EXPECT_LE(tick - last, 150u);
            last = tick;
        }
        EXPECT_LE(ended - last, 150u);

        ASSERT_GT(g_owner.sleeper, 0) << "the mail program never started its child";
        if (!EndsWithinAMinute(g_owner.sleeper)) {
            ADD_FAILURE() << "the mail program's own child is still running";
            kill(g_owner.sleeper, SIGKILL);
        }
        DestroyWindow(owner);
        close(g_owner.pidPipe);
    }
    unsetenv("EGGCATCH_SENDMAIL");
}

TEST(MapiSendMail, RefusesRecipientsThatAreNotPlainAddresses)
{
    CScratchFolder folder;
    CFakeSendmail sendmail(folder.path);
    const char *const bad[] = {
        "scores@example.org\nBcc: everyone@example.org",
        "no-at-sign",
        "@example.org",
        "scores@",
        "two@at@example.org",
        "-oQ/tmp@example.org",
        "spaced name@example.org",
        "",
    };
    for (const char *address : bad) {
        Mail mail(address, "body");
        EXPECT_EQ(mail.Send(), static_cast<ULONG>(MAPI_E_INVALID_RECIPS)) << address;
    }
    EXPECT_FALSE(sendmail.Ran());
}

TEST(MailMessage, PlainAddresses)
{
    struct Case {
        const char *address;
        bool plain;
    };
    const Case cases[] = {
        {"scores@example.org", true},
        {"first.last+tag@sub.example.org", true},
        {"a@b", true},
        {"a@b\r", false},
        {"a b@c", false},
        {"<a@b>", false},
        {"a@b,c@d", false},
        {nullptr, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsPlainMailAddress(c.address), c.plain) << (c.address ? c.address : "(null)");
}

TEST(MailMessage, SubjectCannotAddHeaders)
{
    std::string subject = "Scores\nBcc: everyone@example.org";
    std::vector<char> title(subject.begin(), subject.end());
    title.push_back('\0');
    char address[] = "scores@example.org";
    char body[] = "b";
    MapiRecipDesc recipient = {0, MAPI_TO, address, address, 0, nullptr};
    MapiMessage message = {0, title.data(), body, nullptr, nullptr, nullptr, 0, nullptr, 1, &recipient, 0, nullptr};
    std::string text;
    ASSERT_TRUE(ComposeMailMessage(message, &text));
    EXPECT_EQ(testsupport::HeaderOf(text, "Bcc"), "");
    EXPECT_EQ(testsupport::HeaderOf(text, "Subject"), "Scores_Bcc: everyone@example.org");
}

} // namespace
