#include "core/engine/TypingMonitor.h"
#include "core/model/SettingsStore.h"
#include "platform/MemoryUserDefaults.h"
#include "support/doubles/FakeClock.h"
#include "support/doubles/ManualMainQueue.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr KeyCode kA = 0;
constexpr KeyCode kSpace = 49;
constexpr KeyCode kBackspace = 51;
constexpr KeyCode kForwardDelete = 117;

struct TypingFixture
{
    FakeClock clock;
    ManualMainQueue queue{&clock};
    MemoryUserDefaults defaults;
    SettingsStore settings{defaults, queue};
    TypingMonitor monitor{settings, queue, clock};

    // Waits `after` seconds (the 0.5 s refresh ticks on the way), then presses a key.
    void press(double after, KeyCode code)
    {
        queue.advance(after);
        monitor.handleKey(code, true);
        monitor.handleKey(code, false);
        queue.runPending();
    }
    void presses(int count, double spacing, KeyCode code = kA)
    {
        for (int i = 0; i < count; ++i)
            press(i == 0 ? 0.0 : spacing, code);
    }
};

struct Key
{
    double after;
    KeyCode code;
};

struct LiveCase
{
    const char* name;
    std::vector<Key> keys;
    double liveWPM;
};

} // namespace

TEST(TypingMonitorTest, LiveWordsPerMinuteOverTheLastSixSeconds)
{
    const std::vector<LiveCase> cases = {
        {"two keys are too few", {{0, kA}, {1, kA}}, 0},
        {"three keys a second apart", {{0, kA}, {1, kA}, {1, kA}}, (3.0 / 5) / (2.0 / 60)},
        {"a tight run counts over half a second", {{0, kA}, {0.1, kA}, {0.1, kA}}, (3.0 / 5) / (0.5 / 60)},
        {"a key exactly 6 s old stays", {{0, kA}, {3, kA}, {3, kSpace}}, (3.0 / 5) / (6.0 / 60)},
        {"an older key leaves", {{0, kA}, {3.5, kA}, {3.5, kA}, {0.5, kA}}, (3.0 / 5) / (4.0 / 60)},
        {"corrections stay out of the window", {{0, kA}, {1, kA}, {1, kBackspace}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TypingFixture f;
        for (const auto& key : c.keys)
            f.press(key.after, key.code);
        EXPECT_DOUBLE_EQ(f.monitor.liveWPM(), c.liveWPM);
    }
}

TEST(TypingMonitorTest, SessionFiguresAndLifetimeCountersFollowTheKeys)
{
    TypingFixture f;
    f.presses(9, 0.5);
    f.press(0.5, kBackspace);
    // None of these is counted at all.
    for (KeyCode ignored : {48, 53, 123, 126, 96, 56, 1007})
        f.press(0.1, ignored);

    EXPECT_EQ(f.monitor.sessionKeystrokes(), 10);
    EXPECT_DOUBLE_EQ(f.monitor.sessionAccuracy(), 0.9);
    EXPECT_DOUBLE_EQ(f.monitor.sessionWPM(), (9.0 / 5) / (4.5 / 60));
    EXPECT_TRUE(f.monitor.isTyping());
    EXPECT_EQ(f.settings.typingStats().productiveKeys(), 9);
    EXPECT_EQ(f.settings.typingStats().corrections(), 1);
    // Gaps come from the monotonic clock the monitor was given.
    EXPECT_DOUBLE_EQ(f.settings.typingStats().typingSeconds(), 4.5);

    f.press(0.0, kForwardDelete);
    EXPECT_EQ(f.monitor.sessionKeystrokes(), 11);
    EXPECT_EQ(f.settings.typingStats().corrections(), 2);
}

TEST(TypingMonitorTest, APauseOfMoreThanFourSecondsEndsTheBurst)
{
    TypingFixture f;
    f.press(0, kA);
    EXPECT_TRUE(f.monitor.isTyping()) << "the first key starts a session";
    EXPECT_EQ(f.monitor.lastKeystrokes(), 0) << "and the empty burst it closed records nothing";

    f.press(4.0, kA); // exactly 4 s continues the session
    EXPECT_EQ(f.monitor.sessionKeystrokes(), 2);
    EXPECT_DOUBLE_EQ(f.settings.typingStats().typingSeconds(), 4.0);

    int typingChanges = 0;
    QObject::connect(&f.monitor, &TypingMonitor::isTypingChanged, [&] { ++typingChanges; });
    f.queue.advance(4.0);
    EXPECT_TRUE(f.monitor.isTyping()) << "not yet over 4 s";
    f.queue.advance(0.5);
    EXPECT_FALSE(f.monitor.isTyping());
    EXPECT_EQ(typingChanges, 1);
    EXPECT_DOUBLE_EQ(f.monitor.lastWPM(), (2.0 / 5) / (4.0 / 60));
    EXPECT_EQ(f.monitor.lastKeystrokes(), 2);
    EXPECT_EQ(f.monitor.sessionKeystrokes(), 2) << "session figures stay until the next key";

    f.press(0.1, kBackspace); // a new session
    EXPECT_EQ(f.monitor.sessionKeystrokes(), 1);
    EXPECT_DOUBLE_EQ(f.monitor.sessionAccuracy(), 0.0);
    EXPECT_DOUBLE_EQ(f.settings.typingStats().typingSeconds(), 4.0) << "the pause is not typing time";
}

TEST(TypingMonitorTest, OnlyABurstOfTwentyFiveKeysOffersABestSpeed)
{
    for (int keys : {24, 25}) {
        SCOPED_TRACE(keys);
        TypingFixture f;
        f.presses(keys, 0.25);
        const double wpm = f.monitor.sessionWPM();
        EXPECT_DOUBLE_EQ(wpm, (keys / 5.0) / ((keys - 1) * 0.25 / 60));
        f.queue.advance(5.0);
        EXPECT_DOUBLE_EQ(f.settings.typingStats().bestWPM(), keys >= 25 ? wpm : 0.0);
        EXPECT_DOUBLE_EQ(f.monitor.lastWPM(), wpm);
        EXPECT_DOUBLE_EQ(f.monitor.liveWPM(), 0.0);
    }
}

TEST(TypingMonitorTest, WithStatisticsOffNothingIsCounted)
{
    TypingFixture f;
    f.settings.preferences().setStatsEnabled(false);
    const auto writesBefore = f.defaults.writes().size();
    f.presses(30, 0.2);
    f.press(0.2, kBackspace);
    f.queue.advance(20.0);

    EXPECT_EQ(f.monitor.sessionKeystrokes(), 0);
    EXPECT_FALSE(f.monitor.isTyping());
    EXPECT_DOUBLE_EQ(f.monitor.liveWPM(), 0.0);
    EXPECT_EQ(f.monitor.lastKeystrokes(), 0);
    EXPECT_EQ(f.settings.typingStats().productiveKeys(), 0);
    EXPECT_DOUBLE_EQ(f.settings.typingStats().typingSeconds(), 0.0);
    EXPECT_EQ(f.defaults.writes().size(), writesBefore) << "no statistics flush";
}

TEST(TypingMonitorTest, AClockThatGoesBackNeverShrinksTheTypingTime)
{
    TypingFixture f;
    f.presses(3, 1.0);
    ASSERT_DOUBLE_EQ(f.settings.typingStats().typingSeconds(), 2.0);
    f.clock.set(f.clock.now() - 3600);
    f.press(0, kA);
    f.press(1.0, kA);
    EXPECT_DOUBLE_EQ(f.settings.typingStats().typingSeconds(), 3.0);
    EXPECT_EQ(f.monitor.sessionKeystrokes(), 2) << "the step back counts as a pause";
}

TEST(TypingMonitorTest, KeysAreCountedOnTheMainQueueAndNotAfterTheMonitorIsGone)
{
    TypingFixture f;
    f.monitor.handleKey(kA, true);
    EXPECT_EQ(f.monitor.sessionKeystrokes(), 0) << "counted only on a later turn of the main queue";
    f.queue.runPending();
    EXPECT_EQ(f.monitor.sessionKeystrokes(), 1);

    auto gone = std::make_unique<TypingMonitor>(f.settings, f.queue, f.clock);
    gone->handleKey(kA, true);
    gone.reset();
    f.queue.advance(1.0);
    EXPECT_EQ(f.settings.typingStats().productiveKeys(), 1);
}
