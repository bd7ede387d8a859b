#include "support/StudioRig.h"

StudioRig::StudioRig(double startTime) : AppRig(startTime)
{
    services.devices = &devices;
    services.defaults = &defaults;
    services.mainQueue = &mainQueue;
    services.clock = &clock;
    services.random = &random;
}

StudioRig::~StudioRig()
{
    stop();
}

void StudioRig::makeStudio(AudioPlayer& player)
{
    context = std::make_unique<StudioContext>(*settings, *packStore, *engine, player, *typing);
}

void StudioRig::stop()
{
    context.reset();
    AppRig::stop();
}
