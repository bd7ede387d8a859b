#pragma once

#include "core/audio/AudioPlayer.h"
#include "core/engine/KitSelection.h"
#include "core/engine/SoundEngine.h"
#include "core/engine/TypingMonitor.h"
#include "core/model/SettingsStore.h"
#include "core/model/SoundpackStore.h"
#include "platform/MemoryUserDefaults.h"
#include "support/KitBuilder.h"
#include "support/doubles/FakeAudioDeviceManager.h"
#include "support/doubles/FakeClock.h"
#include "support/doubles/ManualMainQueue.h"
#include "support/doubles/ScriptedRandomSource.h"

#include <QJsonValue>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

// The program's services as the tests build them, over in-memory doubles: stored values in
// memory, kits in a temporary folder, a fake clock with manual main and demo queues, scripted
// random words and a scripted device list. A fixture makes the pieces it drives, in its own
// order; the engine plays into whichever player the fixture hands it.
class AppRig
{
public:
    explicit AppRig(double startTime = 1000.0);
    virtual ~AppRig();

    QString appRoot() const { return dir.filePath("app"); }
    QString userRoot() const { return dir.filePath("user"); }
    // Writes `kit` into the app kits, or the user's when `user`; false when it cannot.
    bool writeKit(const KitBuilder& kit, bool user = false) const;

    // The one place the tests make the settings store, over the rig's stored values.
    void makeSettings();
    void loadKits();
    // The real player on an output that renders only when asked.
    void makeAudio(float volume);
    // The engine over the loaded kits and the kit selection over it, with `currentId` chosen as
    // the current kit (none for "").
    void makeEngine(SamplePlayer& player, const std::string& currentId = "");
    void makeTyping();
    // Ends the services that hold others, before their fixture's own parts go.
    void stop();

    // The values written to `key` so far, in order.
    std::vector<QJsonValue> writesOf(const QString& key) const;

    QTemporaryDir dir;
    MemoryUserDefaults defaults;
    FakeClock clock;
    ManualMainQueue mainQueue{&clock};
    ManualMainQueue demoQueue{&clock};
    ScriptedRandomSource random;
    FakeAudioDeviceManager devices;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<SoundpackStore> packStore;
    std::unique_ptr<AudioPlayer> audio;
    std::shared_ptr<SoundEngine> engine;
    std::unique_ptr<KitSelection> selection;
    std::unique_ptr<TypingMonitor> typing;
};
