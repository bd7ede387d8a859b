#pragma once

#include "core/engine/TypingMonitor.h"
#include "core/model/SettingsStore.h"
#include "platform/MemoryUserDefaults.h"
#include "support/doubles/FakeClock.h"
#include "support/doubles/ManualMainQueue.h"

// The services a settings page reads, in memory, on a fake clock.
struct StatsFixture
{
    FakeClock clock;
    ManualMainQueue queue{&clock};
    MemoryUserDefaults defaults;
    SettingsStore settings{defaults, queue};
    TypingMonitor typing{settings, queue, clock};

    // `count` letter presses `spacing` seconds apart, each counted at once.
    void type(int count, double spacing)
    {
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                queue.advance(spacing);
            typing.handleKey(0, true);
            queue.runPending();
        }
    }
};
