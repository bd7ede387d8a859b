#include "core/engine/SoundEngineFixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
class KitSelectionTest : public SoundEngineFixture
{
};

std::string currentId(const SoundEngine& engine)
{
    const SoundpackPtr kit = engine.currentPack();
    return kit ? kit->id() : std::string();
}
} // namespace

TEST_F(KitSelectionTest, AChoiceIsInForceAndStoredAtOnceAndAChoiceStoredElsewhereIsFollowedOnTheNextTurn)
{
    addKit("a", R"("alpha":{"down":["a.wav"],"up":[]})");
    addKit("b", R"("alpha":{"down":["b.wav"],"up":[]})");
    start("a");
    QSignalSpy switched(engine.get(), &SoundEngine::currentPackChanged);

    selection->choose(packStore->packWithId("b"));
    EXPECT_EQ(currentId(*engine), "b");
    EXPECT_EQ(settings->preferences().selectedPackId(), "b");
    EXPECT_EQ(switched.count(), 1);
    EXPECT_EQ(mainQueue.runPending(), 0) << "its own write books nothing for a later turn";

    settings->preferences().setSelectedPackId("a");
    EXPECT_EQ(currentId(*engine), "b") << "never inside the write";
    mainQueue.runPending();
    EXPECT_EQ(currentId(*engine), "a");
    EXPECT_EQ(switched.count(), 2);

    // A stored kit that is not there keeps the kit that plays and stays the stored choice.
    settings->preferences().setSelectedPackId("ghost");
    mainQueue.runPending();
    EXPECT_EQ(currentId(*engine), "a");
    EXPECT_EQ(settings->preferences().selectedPackId(), "ghost");
    EXPECT_EQ(switched.count(), 2);
}
