// The score mail: all six high-score tables as one plain-text mail to a fixed recipient, sent through the
// system's Simple MAPI mail library when the program ends through the menu's quit sequence.
#pragma once

#include "platform/win32/win32_ui.h"

#include <cstdint>
#include <string>

class CGame;
class CScoreTable;

// The fixed recipient; EGGCATCH_SCORE_MAIL_TO may name another.
extern const char ScoreMailRecipient[];
extern const char ScoreMailSubject[];

// Six characters '0' + (0..63), from the entry's score and its index in the table; the receiver checks a reported
// score with the same rules.
std::string CheckCode(int32_t score, int index);
// "TAZ01XYZ\n", then per table its heading and five lines "name\tscore\tcheck\n", then "#".
std::string BuildScoreMailBody(CScoreTable *const tables[6]);
// Loads the mail library, sends the body, frees the library; true only when the mail went out.
bool MailSend(HWND window, const std::string &body);
bool SendScoreMail(const CGame &game, HWND window);
