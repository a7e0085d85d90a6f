// The tables' lock: while one hold lives, another (another copy of the game) waits for it, and gets it as soon
// as the first lets go, but not longer than it was asked to wait; a folder that does not exist gives no hold,
// and says why.
#include "platform/stdio/tables_lock.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

TEST(TablesLock, ASecondHoldWaitsUntilTheFirstLetsGo)
{
    testsupport::CScratchFolder folder;
    const std::string table = (folder.path / "x1a.dat").string();
    auto first = std::make_unique<CTablesLock>(table.c_str(), std::chrono::seconds(5));
    ASSERT_TRUE(first->Held()) << first->Cause();
    std::atomic<bool> secondHeld{false};
    std::thread second([&] {
        CTablesLock lock(table.c_str(), std::chrono::seconds(5));
        secondHeld = lock.Held();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(secondHeld) << "both held the lock at once";
    first.reset();
    second.join();
    EXPECT_TRUE(secondHeld);
}

TEST(TablesLock, AHoldNeverLetGoIsWaitedForNoLongerThanAsked)
{
    testsupport::CScratchFolder folder;
    const std::string table = (folder.path / "x1a.dat").string();
    CTablesLock first(table.c_str(), std::chrono::seconds(5));
    ASSERT_TRUE(first.Held());
    const auto started = std::chrono::steady_clock::now();
    bool held = true;
    std::string cause;
    // Another thread stands for another copy: a hold is the process's own on Windows only per handle.
    std::thread second([&] {
        CTablesLock lock(table.c_str(), std::chrono::milliseconds(100));
        held = lock.Held();
        cause = lock.Cause();
    });
    second.join();
    EXPECT_FALSE(held);
    EXPECT_EQ(cause, "another copy of the game keeps the tables locked");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST(TablesLock, NoFolderNoHold)
{
    testsupport::CScratchFolder folder;
    const std::string table = (folder.path / "nowhere" / "x1a.dat").string();
    CTablesLock lock(table.c_str(), std::chrono::seconds(5));
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.Cause().empty());
}

} // namespace
