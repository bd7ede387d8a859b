#include "desktop/StreamGlobalShortcut.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {
constexpr int64_t kK = 40, kControlLeft = 59, kControlRight = 62, kSuperLeft = 55, kSuperRight = 54;
constexpr int64_t kShiftLeft = 56, kShiftRight = 60, kAltLeft = 58, kAltRight = 61, kA = 0;

// Presses `held` in order, taps K, releases `held`; returns how many toggles followed.
int togglesFor(const std::vector<int64_t>& held)
{
    StreamGlobalShortcut shortcut;
    QSignalSpy released(&shortcut, &GlobalShortcut::released);
    for (int64_t key : held)
        shortcut.handleKey(key, true);
    shortcut.handleKey(kK, true);
    shortcut.handleKey(kK, false);
    for (int64_t key : held)
        shortcut.handleKey(key, false);
    QCoreApplication::processEvents();
    return int(released.count());
}
} // namespace

TEST(StreamGlobalShortcut, FiresOnExactlyControlAndSuperWithK)
{
    struct Case
    {
        std::vector<int64_t> held;
        int toggles;
    } cases[] = {
        {{kControlLeft, kSuperLeft}, 1},
        {{kControlRight, kSuperRight}, 1},
        {{kSuperLeft, kControlRight}, 1},
        {{kControlLeft, kSuperLeft, kA}, 1}, // a letter is no modifier
        {{kControlLeft}, 0},
        {{kSuperLeft}, 0},
        {{}, 0},
        {{kControlLeft, kSuperLeft, kShiftLeft}, 0},
        {{kControlLeft, kSuperLeft, kShiftRight}, 0},
        {{kControlLeft, kSuperLeft, kAltLeft}, 0},
        {{kControlRight, kSuperRight, kAltRight}, 0},
    };
    for (const auto& c : cases) {
        std::string name;
        for (int64_t key : c.held)
            name += std::to_string(key) + " ";
        EXPECT_EQ(togglesFor(c.held), c.toggles) << name;
    }
}

TEST(StreamGlobalShortcut, ReleasedModifiersNoLongerCount)
{
    StreamGlobalShortcut shortcut;
    QSignalSpy released(&shortcut, &GlobalShortcut::released);
    shortcut.handleKey(kShiftLeft, true);
    shortcut.handleKey(kShiftLeft, false);
    shortcut.handleKey(kControlLeft, true);
    shortcut.handleKey(kSuperLeft, true);
    shortcut.handleKey(kK, true);
    shortcut.handleKey(kK, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(released.count(), 1);
}

TEST(StreamGlobalShortcut, ARecordedCombinationReplacesTheDefaultAtOnce)
{
    constexpr int64_t kJ = 38;
    StreamGlobalShortcut shortcut;
    QSignalSpy released(&shortcut, &GlobalShortcut::released);
    auto tap = [&](std::vector<int64_t> held, int64_t key) {
        for (int64_t k : held)
            shortcut.handleKey(k, true);
        shortcut.handleKey(key, true);
        shortcut.handleKey(key, false);
        for (int64_t k : held)
            shortcut.handleKey(k, false);
        QCoreApplication::processEvents();
        const int toggles = int(released.count());
        released.clear();
        return toggles;
    };
    EXPECT_EQ(shortcut.setBinding({ShortcutBinding::Control | ShortcutBinding::Alt, kJ}), std::nullopt);
    EXPECT_EQ(tap({kControlLeft, kSuperLeft}, kK), 0);
    EXPECT_EQ(tap({kControlLeft, kAltRight}, kJ), 1);
    EXPECT_EQ(tap({kControlLeft, kAltRight, kShiftLeft}, kJ), 0);

    // A refused combination leaves the one in force.
    EXPECT_TRUE(shortcut.setBinding({0, kK}).has_value());
    EXPECT_EQ(tap({kControlLeft, kAltLeft}, kJ), 1);
}
