// Fuzz target: a high-score file of any content; the first byte chooses the table length. A loaded table
// must save and load back unchanged.
#include "fuzz/fuzz_support.h"
#include "game/score_table.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::EnterScratchFolder();
    if (size == 0)
        return 0;
    const int count = data[0] % (CScoreTable::MaxEntries + 2);
    fuzzsupport::WriteInput("fuzz.scr", data + 1, size - 1);
    CScoreTable table("fuzz.scr", count);
    CScoreTable again("fuzz.scr", count);
    for (int i = 0; i < table.count; ++i)
        if (table.entries[i].name != again.entries[i].name || table.entries[i].score != again.entries[i].score ||
            table.ScoreText(i) != again.ScoreText(i))
            std::abort();
    if (table.count > 0) {
        table.Insert("FUZZ", table.entries[0].score);
        if (table.Qualifies(table.entries[table.count - 1].score))
            std::abort();
    }
    return 0;
}
