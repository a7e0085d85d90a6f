// The sound log's lines, named as the sound set names its sounds.
#include "shell/sound_log.h"

#include "sound/sound_set.h"

void CSoundLog::Add(long tick, int index, DWORD voice)
{
    if (m_good)
        m_good = fprintf(m_file.Stream(), "%ld %d %s %lu\n", tick, index, CSoundSet::Name(index),
                         static_cast<unsigned long>(voice)) > 0;
}
