#pragma once

#include "app/AppServices.h"

#include <memory>

// The services a view is handed, over a test's own stores, engine and doubles; the optional ones
// are left out for the test to add.
inline std::unique_ptr<AppServices> makeTestServices(SettingsStore& settings, SoundpackStore& packStore,
                                                     SoundEngine& engine, KitSelection& selection, AudioPlayer& player,
                                                     TypingMonitor& typing, MainQueue& mainQueue, Clock& clock,
                                                     UserDefaults& defaults)
{
    return std::make_unique<AppServices>(AppServices{.settings = settings,
                                                     .packStore = packStore,
                                                     .soundEngine = engine,
                                                     .kitSelection = selection,
                                                     .audioPlayer = player,
                                                     .typing = typing,
                                                     .mainQueue = mainQueue,
                                                     .clock = clock,
                                                     .defaults = defaults});
}
