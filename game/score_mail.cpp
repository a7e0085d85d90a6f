// The score mail's text and its sending through MAPI32.DLL.
#include "game/score_mail.h"

#include "game/game.h"
#include "game/score_table.h"
#include "platform/mapi/mapi.h"

#include <cstdlib>
#include <vector>

// Turns the high-score tables into one text body and hands it to the system's mail library.
// SendScoreMail is the way in: it gathers the game's tables, BuildScoreMailBody writes them out
// with a cleaned name and a check code per entry, and MailSend delivers the result. The
// environment variable is read afresh on each use, so nothing is kept between calls.
const char kScoreMailSubject[] = "Eggcatch_HighScore";

namespace {

// Matched to the tables by position: heading t stands above tables[t].
const char *const kHeadings[6] = {"#Score1A\n", "#Score2A\n", "#Score3A\n", "#Score1B\n", "#Score2B\n", "#Score3B\n"};

// A name from a hand-made score file may hold line ends or tabs; in the mail they would start new lines or
// fields and could pose as other entries, so every control byte travels as a space.
std::string MailName(const std::string &name)
{
    // Works byte for byte, so the length stays the same: "A\tB" becomes "A B".
    std::string out = name;
    for (char &c : out)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            c = ' ';
    return out;
}

std::vector<char> Writable(const std::string &text)
{
    // The extra byte copies the terminating zero, which MAPI needs because it takes plain C
    // strings through non-const pointers.
    return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1);
}

} // namespace

const char *ScoreMailRecipient()
{
    const char *configured = std::getenv("EGGCATCH_SCORE_MAIL_TO");
    // A variable set to an empty string counts as unset.
    return configured && *configured ? configured : nullptr;
}

std::string CheckCode(int32_t score, int index)
{
    // Unsigned arithmetic: a hand-edited file can hold any score, and overflow must stay defined.
    const uint32_t s = static_cast<uint32_t>(score);
    const uint32_t i = static_cast<uint32_t>(index);
    // Score 100 at index 0 gives 1, 28, 41, 52, 59, 53, hence "1LYdke". The last value sums the
    // other five and the index.
    uint32_t v[6];
    v[0] = (s * 7u + i * 13u + 5u) & 63u;
    v[1] = ((s >> 6) * 11u + i * 29u + 17u) & 63u;
    v[2] = ((s ^ 0x2A5u) * 3u + i * 41u) % 61u;
    v[3] = (s * s + i * 7u + 23u) % 59u;
    v[4] = ((s >> 3) + (s << 2) + i * 53u + 31u) & 63u;
    v[5] = (v[0] + v[1] + v[2] + v[3] + v[4] + i) & 63u;
    std::string code(6, '0');
    for (int k = 0; k < 6; ++k)
        code[k] = static_cast<char>('0' + v[k]);
    return code;
}

std::string BuildScoreMailBody(CScoreTable *const tables[6])
{
    std::string body = "TAZ01XYZ\n";
    for (int t = 0; t < 6; ++t) {
        body += kHeadings[t];
        const CScoreTable *table = tables[t];
        // A null table still leaves its heading in the body.
        if (!table)
            continue;
        for (int i = 0; i < table->count; ++i) {
            body += MailName(table->entries[i].name);
            body += '\t';
            body += table->ScoreText(i);
            body += '\t';
            body += CheckCode(table->entries[i].score, i);
            body += '\n';
        }
    }
    body += '#';
    return body;
}

bool MailSend(HWND window, const std::string &body)
{
    const char *to = ScoreMailRecipient();
    if (!to)
        return false;
    HMODULE library = LoadLibraryA("MAPI32.DLL");
    if (!library)
        return false;
    const auto send = reinterpret_cast<LPMAPISENDMAIL>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "MAPISendMail")));
    if (!send) {
        FreeLibrary(library);
        return false;
    }
    // The message holds only pointers, so these buffers must live until the send returns.
    std::vector<char> address = Writable(to);
    std::vector<char> subject = Writable(kScoreMailSubject);
    std::vector<char> text = Writable(body);

    MapiRecipDesc recipient = {0, MAPI_TO, address.data(), address.data(), 0, nullptr};
    MapiMessage message = {0, subject.data(), text.data(), nullptr,    nullptr, nullptr,
                           0, nullptr,        1,           &recipient, 0,       nullptr};
    // MAPI_LOGON_UI lets the call show a logon dialog if one is needed.
    const ULONG result = send(0, reinterpret_cast<ULONG_PTR>(window), &message, MAPI_LOGON_UI, 0);
    FreeLibrary(library);
    return result == SUCCESS_SUCCESS;
}

bool SendScoreMail(const CGame &game, HWND window)
{
    CScoreTable *tables[CGame::ScoreTableCount];
    for (int i = 0; i < CGame::ScoreTableCount; ++i)
        tables[i] = game.scoreTables[i].get();
    // Checking the recipient first spares building a body that could not be sent.
    return ScoreMailRecipient() && MailSend(window, BuildScoreMailBody(tables));
}
