// The score mail: all six high-score tables as one plain-text mail to the recipient the player set, sent through the
// system's Simple MAPI mail library when the program ends through the menu's quit sequence.
#pragma once

#include "platform/win32/win32_ui.h"

#include <cstdint>
#include <string>

class CGame;
class CScoreTable;

extern const char kScoreMailSubject[];

// The recipient the player chose with EGGCATCH_SCORE_MAIL_TO, or null: without one no mail is attempted, since a
// built-in address would only send every player's scores where nobody reads them and the bounces back home.
const char *ScoreMailRecipient();

// Six characters '0' + (0..63), from the entry's score and its index in the table; the receiver checks a reported
// score with the same rules.
std::string CheckCode(int32_t score, int index);
// "TAZ01XYZ\n", then per table its heading and five lines "name\tscore\tcheck\n", then "#".
std::string BuildScoreMailBody(CScoreTable *const tables[6]);
// Loads the mail library, sends the body to the player's recipient, frees the library; true only when the mail
// went out. Without a recipient nothing is loaded or sent.
bool MailSend(HWND window, const std::string &body);
bool SendScoreMail(const CGame &game, HWND window);
