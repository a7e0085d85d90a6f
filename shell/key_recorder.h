// Recording the key levels of every game tick as a key script ("COUNT KEY ..." per run of equal ticks), so a
// game played in the window can be replayed in the window or headless.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CKeyRecorder {
public:
    void Add(const int32_t levels[256]);
    std::string Text() const;
    // Replaces the file as a whole; false when it could not be written.
    bool Save(const std::string &path) const;

private:
    struct Run {
        long ticks;
        std::vector<uint8_t> keys;
    };
    std::vector<Run> runs;
};
