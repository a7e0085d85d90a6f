// Test support: a folder of the test's own in the system's temporary folder, made afresh (so no other test
// program, of this build or another, running at the same time shares its files) and the working folder until it
// is removed. Made with the standard library alone, as the Windows build's tests use it too.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace testsupport {

// A working folder of its own for the files the test reads and writes; the previous one is restored after.
class CScratchFolder {
public:
    CScratchFolder()
    {
        previous = std::filesystem::current_path();
        // A name already taken makes no folder; another is drawn until one is made.
        std::random_device random;
        do
            path = std::filesystem::temp_directory_path() / ("eggcatch-test-" + std::to_string(random()));
        while (!std::filesystem::create_directory(path));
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
