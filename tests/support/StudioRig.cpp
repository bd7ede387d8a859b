#include "support/StudioRig.h"

#include "support/TestServices.h"

StudioRig::StudioRig(double startTime) : AppRig(startTime) {}

StudioRig::~StudioRig()
{
    stop();
}

void StudioRig::makeStudio(AudioPlayer& player)
{
    services =
        makeTestServices(*settings, *packStore, *engine, *selection, player, *typing, mainQueue, clock, defaults);
    services->random = &random;
    services->devices = &devices;
}

void StudioRig::stop()
{
    services.reset();
    AppRig::stop();
}
