#include "support/AppRig.h"

#include "support/doubles/NullAudioOutput.h"

#include <QDir>
#include <gtest/gtest.h>

AppRig::AppRig(double startTime) : clock(startTime)
{
    QDir().mkpath(appRoot());
    QDir().mkpath(userRoot());
}

AppRig::~AppRig()
{
    stop();
}

bool AppRig::writeKit(const KitBuilder& kit, bool user) const
{
    return kit.writeTo(user ? userRoot() : appRoot());
}

void AppRig::makeSettings()
{
    settings = std::make_unique<SettingsStore>(defaults, mainQueue);
}

void AppRig::loadKits()
{
    packStore = std::make_unique<SoundpackStore>(appRoot(), userRoot());
    packStore->reload();
}

void AppRig::makeAudio(float volume)
{
    audio = std::make_unique<AudioPlayer>(std::make_unique<NullAudioOutput>(), volume);
}

void AppRig::makeEngine(SamplePlayer& player, const std::string& currentId)
{
    selection.reset();
    engine = SoundEngine::create(*packStore, player, *settings, mainQueue, demoQueue, clock, random);
    selection = std::make_unique<KitSelection>(*engine, *packStore, settings->preferences(), mainQueue);
    if (currentId.empty())
        return;
    SoundpackPtr kit = packStore->packWithId(currentId);
    ASSERT_TRUE(kit) << currentId;
    selection->choose(kit);
}

void AppRig::makeTyping()
{
    typing = std::make_unique<TypingMonitor>(*settings, mainQueue, clock);
}

void AppRig::stop()
{
    typing.reset();
    selection.reset();
    engine.reset();
}

std::vector<QJsonValue> AppRig::writesOf(const QString& key) const
{
    std::vector<QJsonValue> values;
    for (const MemoryUserDefaults::Write& w : defaults.writes())
        if (w.key == key && w.value)
            values.push_back(*w.value);
    return values;
}
