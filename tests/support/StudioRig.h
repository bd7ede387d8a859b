#pragma once

#include "support/AppRig.h"
#include "ui/settings/SettingsServices.h"
#include "ui/studio/StudioContext.h"

#include <memory>

// The rig with what the settings window hands its pages: the Studio's context and the platform
// services, both over the rig's own. The one place the tests fill these bundles.
class StudioRig : public AppRig
{
public:
    explicit StudioRig(double startTime = 1000.0);
    ~StudioRig() override;

    // `player` is the Studio's own player (previews and the tuner's test strip).
    void makeStudio(AudioPlayer& player);
    void stop();

    std::unique_ptr<StudioContext> context;
    SettingsServices services;
};
