#include "app/StreamGlobalShortcut.h"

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
