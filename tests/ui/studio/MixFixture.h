#pragma once

#include "support/QtPrinters.h"
#include "support/StudioRig.h"
#include "support/doubles/EventLogPlayer.h"
#include "ui/studio/MixViewModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The mix page over a real settings store (in memory), a real kit store over kits written to
// a temporary folder, the real engine and a player that logs. Kits are named after their id
// in title case unless given a name.
class MixFixture : public ::testing::Test, protected StudioRig
{
protected:
    static constexpr const char* kDefaultSound = KitBuilder::kDefaultSounds;
    struct Kit
    {
        std::string id;
        std::string name;
        std::string sounds;
        std::string metadata; // extra metadata keys
        std::string labels;   // body of "labels"
        bool user = false;
    };

    MixFixture()
    {
        makeAudio(1.0f);
        makeSettings();
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        random.setFallback(1);
        settings->preferences().setPitchVariation(false);
    }

    void TearDown() override
    {
        model.reset();
        stop();
    }

    void addKit(const std::string& id, const std::string& name, const std::string& sounds = kDefaultSound,
                const std::string& metadata = "", const std::string& labels = "", bool user = false)
    {
        addKit(Kit{id, name, sounds, metadata, labels, user});
    }
    void addKit(const Kit& kit)
    {
        ASSERT_TRUE(writeKit(
            {.id = kit.id, .name = kit.name, .sounds = kit.sounds, .metadata = kit.metadata, .labels = kit.labels},
            kit.user));
    }

    // Loads the kits, makes the engine with `currentId` as its kit (none for "") and the page.
    void start(const std::string& currentId = "")
    {
        loadKits();
        ASSERT_NO_FATAL_FAILURE(makeEngine(player, currentId));
        mainQueue.runPending();
        makeTyping();
        makeStudio(*audio);
        model = std::make_unique<MixViewModel>(*services);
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

    EventLogPlayer player;
    std::unique_ptr<MixViewModel> model;
};
