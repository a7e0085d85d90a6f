// The score mail: its text from the six tables, the check codes, and the way out through the mail library.
#include "game/score_mail.h"
#include "game/score_table.h"
#include "support/fake_sendmail.h"
#include "support/game_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

namespace {

using testsupport::CFakeSendmail;
using testsupport::CScratchFolder;

const char *const TableFiles[6] = {"x1a.dat", "x2a.dat", "x3a.dat", "x1b.dat", "x2b.dat", "x3b.dat"};
const char *const kHeadings[6] = {"#Score1A", "#Score2A", "#Score3A", "#Score1B", "#Score2B", "#Score3B"};

struct Tables {
    Tables()
    {
        for (int t = 0; t < 6; ++t) {
            owned.emplace_back(new CScoreTable(TableFiles[t], 5));
            pointers[t] = owned.back().get();
        }
    }
    std::vector<std::unique_ptr<CScoreTable>> owned;
    CScoreTable *pointers[6] = {};
};

// Check codes worked out by hand from the six rules, as the mail's receiver works them out.
struct HandCheckCode {
    int32_t score;
    int index;
    const char *code;
};

// The five places of an empty table (score 0).
const char *const kEmptyCodes[5] = {"5ABGON", "B^kND^", "O;WU91", "\\XC\\nD", "i5lccT"};

const HandCheckCode kHandCheckCodes[] = {
    {1234, 0, "3RH`1^"},
    {77, 1, "]i@0A8"},
    {-1, 3, "UMU]i@"},
    {2147483647, 4, "bjCd^U"},
};

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

TEST(ScoreMail, FreshTablesGiveTheDefaultBody)
{
    CScratchFolder folder;
    Tables tables;
    // The marker line, then per table its heading line and five empty places with their hand-worked codes, and
    // the closing "#" without a line end.
    std::string expected = "TAZ01XYZ\n";
    for (const char *heading : kHeadings) {
        expected += std::string(heading) + "\n";
        for (const char *code : kEmptyCodes)
            expected += std::string("<EMPTY>\t0\t") + code + "\n";
    }
    expected += "#";
    EXPECT_EQ(BuildScoreMailBody(tables.pointers), expected);
}

TEST(ScoreMail, EntriesShowTheirScoresInTableOrder)
{
    CScratchFolder folder;
    Tables tables;
    tables.pointers[4]->Insert("PEPA", 1234);
    tables.pointers[4]->Insert("JANA", 77);
    const std::vector<std::string> lines = Lines(BuildScoreMailBody(tables.pointers));
    const size_t first = 1 + 4 * 6 + 1;
    EXPECT_EQ(lines[first], "PEPA\t1234\t3RH`1^");
    EXPECT_EQ(lines[first + 1], "JANA\t77\t]i@0A8");
    EXPECT_EQ(lines[first + 2], "<EMPTY>\t0\tO;WU91");
}

TEST(ScoreMail, NamesCannotAddLinesOrFields)
{
    CScratchFolder folder;
    Tables tables;
    // Names from a hand-made file can be anything, of any length.
    const std::string hostile = "A\n#Score1B\nEVIL\t9999\tzzzzzz\r" + std::string(2000, 'N');
    tables.pointers[0]->entries[0].name = hostile;
    const std::string body = BuildScoreMailBody(tables.pointers);
    const std::vector<std::string> lines = Lines(body);
    ASSERT_EQ(lines.size(), 38u);
    const std::string &entry = lines[2];
    EXPECT_EQ(std::count(entry.begin(), entry.end(), '\t'), 2) << entry;
    EXPECT_EQ(entry.substr(0, 9), "A #Score1");
    EXPECT_GT(body.size(), 2000u);
}

TEST(ScoreMail, CheckCodesAreSixCharactersFromZeroToLowercaseO)
{
    std::set<std::string> codes;
    const int32_t scores[] = {0, 1, 2, 63, 64, 200, 999, 1000, 4095, 9999, -1, 2147483647};
    for (int32_t score : scores) {
        for (int i = 0; i < 5; ++i) {
            const std::string code = CheckCode(score, i);
            ASSERT_EQ(code.size(), 6u);
            for (char c : code) {
                EXPECT_GE(c, '0');
                EXPECT_LE(c, 'o');
            }
            codes.insert(code);
        }
    }
    // Each (score, index) pair has a code of its own, so a changed score or place does not pass the check.
    EXPECT_EQ(codes.size(), sizeof(scores) / sizeof(scores[0]) * 5);
}

TEST(ScoreMail, CheckCodesFollowTheRules)
{
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(CheckCode(0, i), kEmptyCodes[i]) << "empty place " << i;
    for (const HandCheckCode &c : kHandCheckCodes)
        EXPECT_EQ(CheckCode(c.score, c.index), c.code) << "score " << c.score << " place " << c.index;
}

TEST(ScoreMail, SentOnlyToTheRecipientThePlayerSet)
{
    CScratchFolder folder;
    Tables tables;
    CFakeSendmail sendmail(folder.path);
    const std::string body = BuildScoreMailBody(tables.pointers);
    // No recipient chosen (unset or empty): no mail program is started at all.
    unsetenv("EGGCATCH_SCORE_MAIL_TO");
    EXPECT_EQ(ScoreMailRecipient(), nullptr);
    EXPECT_FALSE(MailSend(nullptr, body));
    setenv("EGGCATCH_SCORE_MAIL_TO", "", 1);
    EXPECT_FALSE(MailSend(nullptr, body));
    EXPECT_FALSE(sendmail.Ran());

    setenv("EGGCATCH_SCORE_MAIL_TO", "me@example.net", 1);
    ASSERT_TRUE(MailSend(nullptr, body));
    const std::string message = sendmail.Message();
    EXPECT_EQ(testsupport::HeaderOf(message, "To"), "me@example.net");
    EXPECT_EQ(testsupport::HeaderOf(message, "Subject"), "Eggcatch_HighScore");
    EXPECT_EQ(testsupport::DecodedBody(message), body);
    // An address that could carry more headers is refused, and nothing is sent.
    setenv("EGGCATCH_SCORE_MAIL_TO", "me@example.net\nBcc: all@example.net", 1);
    std::filesystem::remove(sendmail.messageFile);
    EXPECT_FALSE(MailSend(nullptr, body));
    EXPECT_FALSE(std::filesystem::exists(sendmail.messageFile));
    unsetenv("EGGCATCH_SCORE_MAIL_TO");
}

TEST(ScoreMail, NoMailProgramMeansFalseAndNothingElse)
{
    CScratchFolder folder;
    setenv("EGGCATCH_SENDMAIL", (folder.path / "missing").c_str(), 1);
    setenv("EGGCATCH_SCORE_MAIL_TO", "me@example.net", 1);
    EXPECT_FALSE(MailSend(nullptr, "TAZ01XYZ\n#"));
    unsetenv("EGGCATCH_SCORE_MAIL_TO");
    unsetenv("EGGCATCH_SENDMAIL");
}

// Run by tests/mail/smtp_delivery.py, which sets up a real mail program and server and checks what arrived.
TEST(ScoreMailDelivery, ThroughTheSystemMailProgram)
{
    const char *bodyOut = std::getenv("EGGCATCH_MAIL_TEST_BODY");
    if (!bodyOut)
        GTEST_SKIP() << "only run by the mail delivery test";
    CScratchFolder folder;
    Tables tables;
    tables.pointers[0]->Insert("\x8A\xE1RKA", 4321); // a Czech name in code page 1250
    tables.pointers[0]->Insert(".", 12);             // a lone dot ends an SMTP message unless guarded
    const std::string body = BuildScoreMailBody(tables.pointers);
    std::ofstream(bodyOut, std::ios::binary) << body;
    EXPECT_TRUE(MailSend(nullptr, body));
}

} // namespace
