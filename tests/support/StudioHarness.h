#pragma once

#include "support/StudioRig.h"

#include <functional>

// The services a settings window stands on, over in-memory doubles: stored values, a fake clock,
// a manual main queue, a silent player and empty kit folders. `seed` runs before the store reads.
struct StudioHarness : StudioRig
{
    explicit StudioHarness(const std::function<void(MemoryUserDefaults&)>& seed = {})
    {
        if (seed)
            seed(defaults);
        makeSettings();
        loadKits();
        makeAudio(settings->preferences().volume());
        makeEngine(*audio);
        makeTyping();
        makeStudio(*audio);
        mainQueue.runPending();
        defaults.clearWrites();
    }
};
