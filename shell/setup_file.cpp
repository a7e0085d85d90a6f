// setup.cfg: "%d %d %d %d %d %d" without a line end, written whole or not at all.
#include "shell/setup_file.h"

#include "platform/stdio/player_file.h"
#include "platform/stdio/read_decimal.h"

#include <cctype>
#include <cstdio>

const char kSetupFileName[] = "setup.cfg";

int ReadSetupFile(const char *path, SetupChoice *choice)
{
    const PlayerFile file = ReadPlayerSettings(path, "the device settings");
    if (file.kind != PlayerFile::Read)
        return 0;
    int *fields[6] = {&choice->adapter,  &choice->device,   &choice->mode,
                      &choice->windowed, &choice->language, &choice->scoreMailOff};
    // The numbers up to the first that is missing, not a number or too large for an int.
    size_t at = 0;
    int count = 0;
    while (count < 6 && ReadDecimalInt(file.bytes, at, fields[count]))
        ++count;
    return count;
}

bool WriteSetupFile(const char *path, const SetupChoice &choice)
{
    char text[6 * 12];
    std::snprintf(text, sizeof text, "%d %d %d %d %d %d", choice.adapter, choice.device, choice.mode, choice.windowed,
                  choice.language, choice.scoreMailOff);
    return SavePlayerFile(path, text, "the device settings cannot be saved");
}

void ReadSetupGameSettings(const char *path, int32_t *language, int32_t *mailOff)
{
    const PlayerFile file = ReadPlayerSettings(path, "the device settings");
    if (file.kind != PlayerFile::Read)
        return;
    // The first four fields are skipped whatever they hold; a file of white space alone holds nothing.
    const std::string &text = file.bytes;
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t at = 0;
    for (int field = 0; field < 4; ++field) {
        while (at < text.size() && isSpace(text[at]))
            ++at;
        while (at < text.size() && !isSpace(text[at]))
            ++at;
    }
    int read = 0;
    int readLanguage = 0, readMail = 0;
    if (ReadDecimalInt(text, at, &readLanguage))
        read = ReadDecimalInt(text, at, &readMail) ? 2 : 1;
    if (read >= 1 && (readLanguage == 0 || readLanguage == 1))
        *language = readLanguage;
    if (read >= 2 && (readMail == 0 || readMail == 1))
        *mailOff = readMail;
}
