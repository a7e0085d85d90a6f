// setup.cfg: "%d %d %d %d %d %d" without a line end, written whole or not at all.
#include "shell/setup_file.h"

#include "platform/stdio/atomic_file.h"
#include "platform/stdio/read_decimal.h"

#include <cstdio>

const char kSetupFileName[] = "setup.cfg";

int ReadSetupFile(const char *path, SetupChoice *choice)
{
    FILE *file = std::fopen(path, "r");
    if (!file)
        return 0;
    int *fields[6] = {&choice->adapter,  &choice->device,   &choice->mode,
                      &choice->windowed, &choice->language, &choice->scoreMailOff};
    // The numbers up to the first that is missing, not a number or too large for an int.
    int count = 0;
    while (count < 6 && ReadDecimalInt(file, fields[count]))
        ++count;
    std::fclose(file);
    return count;
}

bool WriteSetupFile(const char *path, const SetupChoice &choice)
{
    CAtomicFile file(path);
    if (!file.Stream())
        return false;
    std::fprintf(file.Stream(), "%d %d %d %d %d %d", choice.adapter, choice.device, choice.mode, choice.windowed,
                 choice.language, choice.scoreMailOff);
    return file.Commit();
}

void ReadSetupGameSettings(const char *path, int32_t *language, int32_t *mailOff)
{
    FILE *file = std::fopen(path, "r");
    if (!file)
        return;
    // The first four fields are skipped whatever they hold.
    int read = 0;
    int readLanguage = 0, readMail = 0;
    if (std::fscanf(file, "%*s %*s %*s %*s") != EOF && ReadDecimalInt(file, &readLanguage))
        read = ReadDecimalInt(file, &readMail) ? 2 : 1;
    std::fclose(file);
    if (read >= 1 && (readLanguage == 0 || readLanguage == 1))
        *language = readLanguage;
    if (read >= 2 && (readMail == 0 || readMail == 1))
        *mailOff = readMail;
}
