// Test support: a folder of the test's own under /tmp, made afresh (so no other test program, of this build or
// another, running at the same time shares its files) and the working folder until it is removed.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace testsupport {

// A working folder of its own for the files the test reads and writes; the previous one is restored after.
class CScratchFolder {
public:
    CScratchFolder()
    {
        previous = std::filesystem::current_path();
        char pattern[] = "/tmp/eggcatch-test-XXXXXX";
        path = mkdtemp(pattern);
        std::filesystem::current_path(path);
    }
    ~CScratchFolder()
    {
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    CScratchFolder(const CScratchFolder &) = delete;
    CScratchFolder &operator=(const CScratchFolder &) = delete;

    std::filesystem::path path;

private:
    std::filesystem::path previous;
};

} // namespace testsupport
