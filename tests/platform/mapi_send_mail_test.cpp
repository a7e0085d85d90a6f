// MAPISendMail: the message handed to the mail submission program, and every way it fails cleanly.
#include "platform/mapi/mail_message.h"
#include "platform/mapi/mapi.h"
#include "platform/win32/win32_ui.h"
#include "support/fake_sendmail.h"
#include "support/game_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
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

// Killed and not yet reaped by whoever inherited it counts as gone.
bool Gone(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const size_t paren = text.rfind(')');
    return kill(pid, 0) != 0 || (paren != std::string::npos && text.compare(paren, 3, ") Z") == 0);
}

int g_ticks = 0;
LRESULT CountingTimerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER)
        ++g_ticks;
    return DefWindowProcA(window, message, wParam, lParam);
}

// A mail program that hangs (a dead relay, a DNS wait) is stopped after a few seconds, with whatever it started;
// the window's timer keeps being dispatched all the while.
TEST(MapiSendMail, StalledProgramIsStoppedAndTheWindowRunsMeanwhile)
{
    CScratchFolder folder;
    const auto program = folder.path / "stalling-sendmail";
    const auto pidFile = folder.path / "sleeper.pid";
    for (const bool reads : {true, false}) {
        {
            std::ofstream script(program);
            script << "#!/bin/sh\n"
                   << (reads ? "cat > /dev/null\n" : "") << "sleep 60 &\necho $! > '" << pidFile.string()
                   << "'\nwait\n";
        }
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        setenv("EGGCATCH_SENDMAIL", program.c_str(), 1);
        WNDCLASSA windowClass = {0, CountingTimerProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "Mail Owner"};
        RegisterClassA(&windowClass);
        HWND owner = CreateWindowExA(0, "Mail Owner", "owner", WS_OVERLAPPED, 0, 0, 200, 200, nullptr, nullptr, nullptr,
                                     nullptr);
        ASSERT_NE(owner, nullptr);
        SetTimer(owner, 1, 30, nullptr);
        g_ticks = 0;

        // Far more than a pipe holds, so a program that reads nothing leaves the writer waiting too.
        Mail mail("scores@example.org", reads ? "body" : std::string(1 << 20, 'a'));
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(mail.Send(), static_cast<ULONG>(MAPI_E_FAILURE));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_GE(seconds, 3.0);
        EXPECT_LT(seconds, 8.0);
        EXPECT_GT(g_ticks, 50) << "the window's timer was not dispatched while the mail program ran";

        std::ifstream pidText(pidFile);
        pid_t sleeper = 0;
        ASSERT_TRUE(pidText >> sleeper);
        // A killed process takes a moment to die on a busy machine.
        for (int wait = 0; wait < 100 && !Gone(sleeper); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(Gone(sleeper)) << "the mail program's own child is still running";
        DestroyWindow(owner);
        std::filesystem::remove(pidFile);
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
