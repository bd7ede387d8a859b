#include "ui/shell/KitList.h"
#include "ui/shell/MixListModel.h"
#include "ui/shell/tray/PanelFixture.h"

#include <QSignalSpy>

namespace {
const char* const kSound = R"("alpha":{"down":["a.wav"],"up":[]})";

class ViewListsTest : public PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        addKit("alpha", kSound, R"("blurb":"<b>Bold</b> claim")");
        addKit("beta", kSound, R"("family":"linear")");
        addKit("clicks", R"("left":{"down":["l.wav"],"up":[]})", R"("category":"mouse")");
        start("alpha");
    }

    std::vector<std::string> ids(const KitList& kits) const
    {
        std::vector<std::string> out;
        for (const KitList::Entry& entry : kits.entries())
            out.push_back(entry.kit->id());
        return out;
    }
};

TEST_F(ViewListsTest, EntriesAreTheKeyboardKitsBySectionFollowingEveryReload)
{
    KitList kits(makeServices([] { return true; }));
    EXPECT_EQ(packStore->packs()->all().size(), 3u);
    EXPECT_EQ(packStore->mousePacks().size(), 1u);
    ASSERT_EQ(ids(kits), (std::vector<std::string>{"beta", "alpha"})) << "mouse kits never listed";
    const KitList::Entry& beta = kits.entries()[0];
    const KitList::Entry& alpha = kits.entries()[1];
    EXPECT_EQ(beta.family, KitCatalog::Family::linear);
    EXPECT_EQ(beta.section, "Linear");
    EXPECT_EQ(alpha.family, std::nullopt);
    EXPECT_EQ(alpha.section, "Yours");
    EXPECT_EQ(alpha.tooltip, "<b>Bold</b> claim") << "kept verbatim, shown as plain text";
    EXPECT_EQ(beta.tooltip, "beta") << "no blurb: the name";

    QSignalSpy changed(&kits, &KitList::entriesChanged);
    addKit("gamma", kSound, "", true);
    packStore->reload();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(ids(kits), (std::vector<std::string>{"beta", "alpha", "gamma"}));
    EXPECT_TRUE(kits.entries()[2].kit->isUserPack);
}

TEST_F(ViewListsTest, TheCurrentKitIsAnnouncedOnceAfterAChoiceHereOrOneStoredElsewhere)
{
    KitList kits(makeServices([] { return true; }));
    QSignalSpy changed(&kits, &KitList::currentChanged);
    EXPECT_EQ(engine->currentPack()->id(), "alpha");
    EXPECT_TRUE(kits.choose("beta"));
    EXPECT_EQ(engine->currentPack()->id(), "beta");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(kits.choose("beta"));
    EXPECT_EQ(changed.count(), 1) << "no change, no notice";

    // A choice stored elsewhere is applied on the next turn, by the kit selection.
    settings->preferences().setSelectedPackId("alpha");
    EXPECT_EQ(changed.count(), 1);
    mainQueue.runPending();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(engine->currentPack()->config.metadata.name, "alpha");
}

TEST_F(ViewListsTest, TheMixListFollowsTheMixesAndTheActiveMix)
{
    MixListModel mixes(*settings);
    QAbstractItemModelTester tester(&mixes, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&mixes, &MixListModel::changed);
    EXPECT_EQ(mixes.rowCount(), 0);
    const SoundMix mix = settings->mixLibrary().createMix("Night Shift");
    ASSERT_EQ(mixes.rowCount(), 1);
    EXPECT_EQ(mixes.data(mixes.index(0), Qt::DisplayRole), "Night Shift");
    settings->mixLibrary().setActiveMix(mix.id);
    EXPECT_EQ(mixes.rows()[0].id, QString::fromStdString(mix.id));
    EXPECT_TRUE(mixes.rows()[0].active);
    EXPECT_TRUE(mixes.hasActive());
    EXPECT_GE(changed.count(), 1);
    settings->mixLibrary().setActiveMix(std::nullopt);
    EXPECT_FALSE(settings->mixLibrary().activeMixId());
    EXPECT_FALSE(mixes.hasActive());
}
} // namespace
