#pragma once

#include "core/audio/AudioPlayer.h"
#include "core/audio/NullAudioOutput.h"
#include "core/audio/SamplePlayer.h"
#include "core/engine/KitSelection.h"
#include "core/engine/SoundEngine.h"
#include "core/engine/TypingMonitor.h"
#include "core/model/SettingsStore.h"
#include "core/model/SoundpackStore.h"
#include "platform/Clock.h"
#include "platform/MainQueue.h"
#include "platform/MemoryUserDefaults.h"
#include "platform/RandomSource.h"
#include "ui/settings/SettingsServices.h"
#include "ui/studio/MixViewModel.h"
#include "ui/studio/StudioContext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// One log of what reached the player, loads and plays together, so a test sees their order.
class EventLogPlayer final : public SamplePlayer
{
public:
    void playSample(const std::string& kitId, const std::string& fileName, float, float, float) override
    {
        add("play " + kitId + "/" + fileName);
    }
    void playMouseSample(const std::string& fileName, float, float, float) override { add("mouse " + fileName); }
    void playBuffer(PcmBufferPtr, float, float, float) override { add("buffer"); }
    void playPreview(PcmBufferPtr, float) override { add("preview"); }
    void loadSampleSets(const std::vector<SampleSet>& sets) override
    {
        std::string line = "load";
        for (const SampleSet& set : sets)
            line += " " + set.id;
        add(line);
    }
    void loadMouseSamples(const std::string&, const std::vector<std::string>&) override { add("load mouse"); }

    std::vector<std::string> events() const
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    std::vector<std::string> plays() const
    {
        std::vector<std::string> out;
        for (const std::string& e : events()) {
            if (e.rfind("play ", 0) == 0)
                out.push_back(e.substr(5));
        }
        return out;
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_events.clear();
    }

private:
    void add(std::string line)
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(line));
    }
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
};

// The mix page over a real settings store (in memory), a real kit store over kits written to
// a temporary folder, the real engine and a player that logs. Kits are named after their id
// in title case unless given a name.
class MixFixture : public ::testing::Test
{
protected:
    static constexpr const char* kDefaultSound = R"("default":{"down":["d.wav"],"up":[]})";
    struct Kit
    {
        std::string id;
        std::string name;
        std::string sounds;
        std::string metadata; // extra metadata keys
        std::string labels;   // body of "labels"
        bool user = false;
    };

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        random.setFallback(1);
        QDir().mkpath(dir.filePath("app"));
        QDir().mkpath(dir.filePath("user"));
        settings->preferences().setPitchVariation(false);
    }

    void TearDown() override
    {
        model.reset();
        context.reset();
        typing.reset();
        engine.reset();
    }

    void addKit(const std::string& id, const std::string& name, const std::string& sounds = kDefaultSound,
                const std::string& metadata = "", const std::string& labels = "", bool user = false)
    {
        addKit(Kit{id, name, sounds, metadata, labels, user});
    }
    void addKit(const Kit& kit)
    {
        const QString folder = dir.filePath(kit.user ? "user" : "app") + "/" + QString::fromStdString(kit.id);
        QDir().mkpath(folder + "/sounds");
        const std::string name = kit.name.empty() ? kit.id : kit.name;
        std::string json = R"({"id":")" + kit.id + R"(","metadata":{"name":")" + name +
                           R"(","brand":"Test","author":"Test")" + (kit.metadata.empty() ? "" : "," + kit.metadata) +
                           R"(},"license":{"type":"test","url":""},"sounds":{)" + kit.sounds + "}" +
                           (kit.labels.empty() ? "" : R"(,"labels":{)" + kit.labels + "}") + "}";
        QFile file(folder + "/config.json");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json.data(), qint64(json.size()));
    }

    // Loads the kits, makes the engine with `currentId` as its kit (none for "") and the page.
    void start(const std::string& currentId = "")
    {
        packStore = std::make_unique<SoundpackStore>(dir.filePath("app"), dir.filePath("user"));
        packStore->reload();
        engine = SoundEngine::create(*packStore, player, *settings, mainQueue, demoQueue, clock, random);
        selection = std::make_unique<KitSelection>(*engine, *packStore, settings->preferences(), mainQueue);
        if (!currentId.empty()) {
            SoundpackPtr kit = packStore->packWithId(currentId);
            ASSERT_TRUE(kit) << currentId;
            selection->choose(kit);
        }
        mainQueue.runPending();
        typing = std::make_unique<TypingMonitor>(*settings, mainQueue, clock);
        context = std::make_unique<StudioContext>(*settings, *packStore, *engine, *selection, audio, *typing);
        SettingsServices services;
        services.mainQueue = &mainQueue;
        services.clock = &clock;
        model = std::make_unique<MixViewModel>(*context, services);
        player.clear();
        defaults.clearWrites();
    }

    // The texts of a chip list, with "*" before the selected ones.
    static std::vector<std::string> chips(const ChipListModel& list)
    {
        std::vector<std::string> out;
        for (const Chip& c : list.rows())
            out.push_back((c.selected ? "*" : "") + c.text.toStdString());
        return out;
    }

    QTemporaryDir dir;
    MemoryUserDefaults defaults;
    FakeClock clock;
    ManualMainQueue mainQueue{&clock};
    ManualMainQueue demoQueue{&clock};
    ScriptedRandomSource random;
    EventLogPlayer player;
    AudioPlayer audio{std::make_unique<NullAudioOutput>(), 1.0f};
    std::unique_ptr<SettingsStore> settings = std::make_unique<SettingsStore>(defaults, mainQueue);
    std::unique_ptr<TypingMonitor> typing;
    std::unique_ptr<SoundpackStore> packStore;
    std::shared_ptr<SoundEngine> engine;
    std::unique_ptr<KitSelection> selection;
    std::unique_ptr<StudioContext> context;
    std::unique_ptr<MixViewModel> model;
};
