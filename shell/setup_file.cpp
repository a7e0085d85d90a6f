// setup.cfg: "%d %d %d %d %d %d" without a line end, written whole or not at all.
#include "shell/device_selection.h"

#include "platform/stdio/atomic_file.h"

#include <cstdio>

const char SetupFileName[] = "setup.cfg";

int ReadSetupFile(const char *path, SetupChoice *choice)
{
    FILE *file = std::fopen(path, "r");
    if (!file)
        return 0;
    int values[6] = {};
    const int read = std::fscanf(file, "%d %d %d %d %d %d", &values[0], &values[1], &values[2], &values[3],
                                 &values[4], &values[5]);
    std::fclose(file);
    int *fields[6] = {&choice->adapter, &choice->device,   &choice->mode,
                      &choice->windowed, &choice->language, &choice->scoreMailOff};
    const int count = read < 0 ? 0 : read;
    for (int i = 0; i < count; ++i)
        *fields[i] = values[i];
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

void ReadSetupGameSettings(const char *path, int32_t *language, int32_t *sendScoreSetting)
{
    FILE *file = std::fopen(path, "r");
    if (!file)
        return;
    int readLanguage = 0, readMail = 0;
    const int read = std::fscanf(file, "%*s %*s %*s %*s %d %d", &readLanguage, &readMail);
    std::fclose(file);
    if (read >= 1 && (readLanguage == 0 || readLanguage == 1))
        *language = readLanguage;
    if (read >= 2 && (readMail == 0 || readMail == 1))
        *sendScoreSetting = readMail;
}
