#pragma once

#include "support/QtPrinters.h"
#include "support/StudioRig.h"
#include "support/doubles/RecordingSamplePlayer.h"

#include <gtest/gtest.h>

#include <string>

// The services a settings page stands on, over in-memory doubles: kits written to a temporary
// folder, a recording player behind the engine, manual main and demo queues on a fake clock,
// scripted random words and a scripted device list. The services' own player is a real one on
// an output that renders only when asked.
class KitPageFixture : public ::testing::Test, protected StudioRig
{
protected:
    using Play = RecordingSamplePlayer::Play;

    KitPageFixture() : StudioRig(100) { makeAudio(1.0f); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        random.setFallback(1);
        makeSettings();
        settings->preferences().setPitchVariation(false);
        makeTyping();
    }

    void TearDown() override { stop(); }

    // A kit folder `folder` whose config has `id` and `name`; `metadata` adds JSON keys.
    void addKit(const QString& folder, const QString& id, const QString& name, const QString& metadata = {},
                bool user = false)
    {
        ASSERT_TRUE(writeKit(
            {.id = id.toStdString(),
             .name = name.toStdString(),
             .sounds = R"("alpha":{"down":["a.wav"],"up":["a-up.wav"]},"space":{"down":["space.wav"],"up":[]})",
             .metadata = metadata.toStdString(),
             .folder = folder.toStdString()},
            user));
    }

    // Loads the kits, makes the engine and the services, with `currentId` as the current kit.
    void start(const std::string& currentId = "")
    {
        loadKits();
        ASSERT_NO_FATAL_FAILURE(makeEngine(player, currentId));
        makeStudio(*audio);
        mainQueue.runPending();
        player.clear();
        defaults.clearWrites();
    }

    std::string currentKit() const
    {
        SoundpackPtr kit = engine->currentPack();
        return kit ? kit->id() : std::string();
    }

    RecordingSamplePlayer player;
};
