// The tables' hold in the browser: a Web Lock shared by every tab of the profile, and, once it is held, the
// table's copy in IndexedDB read in anew, as another tab may have saved it since this one started
// (web/storage.js). The lock goes once this tab's save has reached IndexedDB.
#include "platform/stdio/tables_lock.h"

#include "platform/stdio/player_file.h"

extern "C" int eggcatch_lock_tables(const char *path); // web/library_eggcatch.js, waits through Asyncify
extern "C" void eggcatch_unlock_tables();

CTablesLock::CTablesLock(const char *tablePath, std::chrono::milliseconds)
{
    m_held = eggcatch_lock_tables(PlayerFilePath(tablePath).c_str()) != 0;
    if (!m_held)
        m_cause = "the browser refused the tables' lock";
}

CTablesLock::~CTablesLock()
{
    if (m_held)
        eggcatch_unlock_tables();
}
