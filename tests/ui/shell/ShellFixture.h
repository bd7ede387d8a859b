#pragma once

#include "core/model/SettingsStore.h"
#include "platform/MemoryUserDefaults.h"
#include "support/doubles/FakeClock.h"
#include "support/doubles/ManualMainQueue.h"

// A settings store over memory, with a main queue that runs only when the test says, on a
// fake clock.
struct ShellFixture
{
    FakeClock clock;
    ManualMainQueue queue{&clock};
    MemoryUserDefaults defaults;
    SettingsStore settings{defaults, queue};
};
