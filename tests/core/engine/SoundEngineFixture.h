#pragma once

#include "support/AppRig.h"
#include "support/doubles/RecordingSamplePlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An engine over fixture kits written to a temporary folder, a recording player, a fake clock,
// manual main and demo queues and scripted random words. The fallback word 1 picks the first
// file of every list; pitch variation starts off so rates are exact unless a test turns it on.
class SoundEngineFixture : public ::testing::Test, protected AppRig
{
protected:
    using Play = RecordingSamplePlayer::Play;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        random.setFallback(1);
        makeSettings();
        settings->preferences().setPitchVariation(false);
    }

    // `sounds` is the JSON body of "sounds"; `metadata` adds keys to the kit's metadata.
    void addKit(const std::string& id, const std::string& sounds, const std::string& metadata = "", bool user = false)
    {
        ASSERT_TRUE(writeKit({.id = id, .sounds = sounds, .metadata = metadata}, user));
    }

    // Loads the kits and makes the engine, with `currentId` as the current kit (none for "").
    void start(const std::string& currentId = "")
    {
        loadKits();
        ASSERT_NO_FATAL_FAILURE(makeEngine(player, currentId));
        mainQueue.runPending();
        player.clear();
        defaults.clearWrites();
    }

    // Only the key and buffer plays, in order.
    std::vector<Play> plays() const { return player.plays(); }
    std::vector<std::string> playedFiles() const
    {
        std::vector<std::string> files;
        for (const Play& p : player.plays())
            files.push_back(p.kind == Play::Buffer ? "<buffer>" : p.fileName);
        return files;
    }

    RecordingSamplePlayer player;
};
