// The tables' lock: while one hold lives, another (another copy of the game) waits for it, and gets it as soon
// as the first lets go; a folder that does not exist gives no hold, and says why.
#include "platform/stdio/tables_lock.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <chrono>
#include <thread>

namespace {

TEST(TablesLock, ASecondHoldWaitsUntilTheFirstLetsGo)
{
    testsupport::CScratchFolder folder;
    const std::string table = (folder.path / "x1a.dat").string();
    auto first = std::make_unique<CTablesLock>(table.c_str());
    ASSERT_TRUE(first->Held()) << first->Cause();
    std::atomic<bool> secondHeld{false};
    std::thread second([&] {
        CTablesLock lock(table.c_str());
        secondHeld = lock.Held();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(secondHeld) << "both held the lock at once";
    first.reset();
    second.join();
    EXPECT_TRUE(secondHeld);
}

TEST(TablesLock, NoFolderNoHold)
{
    testsupport::CScratchFolder folder;
    const std::string table = (folder.path / "nowhere" / "x1a.dat").string();
    CTablesLock lock(table.c_str());
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.Cause().empty());
}

} // namespace
