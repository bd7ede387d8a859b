#pragma once

#include "app/AppServices.h"
#include "support/AppRig.h"

#include <memory>

// The rig with the services the settings window hands its pages, over the rig's own. The one
// place the tests fill them.
class StudioRig : public AppRig
{
public:
    explicit StudioRig(double startTime = 1000.0);
    ~StudioRig() override;

    // `player` is the Studio's own player (previews and the tuner's test strip).
    void makeStudio(AudioPlayer& player);
    void stop();

    std::unique_ptr<AppServices> services;
};
