// The white veil over the whole view in the intro and menus: its level, from clear to fully covering.
#pragma once

class CVeil {
public:
    static constexpr int kLevels = 40;
    static constexpr int kCovered = kLevels - 1;

    // One level further towards covering the view.
    void Cover()
    {
        if (level < kCovered)
            ++level;
    }
    // One level further towards a clear view.
    void Uncover()
    {
        if (level > 0)
            --level;
    }
    bool Covered() const { return level == kCovered; }
    bool Clear() const { return level == 0; }
    int Level() const { return level; }
    // A device reset makes the veil's drawing anew, and it starts fully covering again.
    void CoverAtOnce() { level = kCovered; }

private:
    int level = kCovered;
};
