#include "PanelFixture.h"

#include "ui/shell/tray/KitsPageModel.h"
#include "ui/shell/tray/MainPageModel.h"
#include "ui/shell/tray/MixesPageModel.h"

#include <QSignalSpy>

using Page = MenuPanelModel::Page;

namespace {
class PanelPagesTest : public PanelFixture
{
protected:
    // Row titles with a "*" for each current or marked row.
    static std::vector<std::string> rows(const QAbstractListModel& model, int markRole)
    {
        std::vector<std::string> out;
        for (int i = 0; i < model.rowCount(); ++i) {
            QModelIndex index = model.index(i);
            std::string title = index.data(Qt::DisplayRole).toString().toStdString();
            if (index.data(markRole).toBool())
                title += "*";
            out.push_back(title);
        }
        return out;
    }
};

const char* kSound = R"("alpha":{"down":["a.wav"],"up":[]})";
} // namespace

TEST(MainPageTextsTest, StatusLineSpeakerAndPercent)
{
    const QString shortcut = QStringLiteral("Ctrl+Alt+J");
    EXPECT_EQ(MainPageModel::statusLine(QStringLiteral("Camera in use"), true, shortcut), "Sleeping · Camera in use");
    EXPECT_EQ(MainPageModel::statusLine(QStringLiteral("Camera in use"), false, shortcut), "Sleeping · Camera in use");
    EXPECT_EQ(MainPageModel::statusLine(std::nullopt, true, shortcut), "Sounds on · Ctrl+Alt+J");
    EXPECT_EQ(MainPageModel::statusLine(std::nullopt, false, shortcut), "Sounds off · Ctrl+Alt+J");

    struct Case
    {
        float volume;
        const char* symbol;
        const char* percent;
    };
    const Case cases[] = {
        {0.0f, "speaker.slash.fill", "0%"},
        {0.005f, "speaker.slash.fill", "1%"},
        {0.0099f, "speaker.slash.fill", "1%"},
        {0.01f, "speaker.wave.2.fill", "1%"},
        {0.6f, "speaker.wave.2.fill", "60%"},
        {0.125f, "speaker.wave.2.fill", "13%"},
        {1.0f, "speaker.wave.2.fill", "100%"},
        // A hand-edited volume past any integer.
        {1e30f, "speaker.wave.2.fill", "99999%"},
        {-1e30f, "speaker.slash.fill", "-99999%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MainPageModel::speakerSymbolFor(c.volume), c.symbol) << c.volume;
        EXPECT_EQ(MainPageModel::percentTextFor(c.volume), c.percent) << c.volume;
    }
}

TEST_F(PanelPagesTest, MainPageFollowsSleepSoundKitAndMix)
{
    addKit("main", kSound, R"("name":"Main <b>Kit</b>")");
    makeController("main");
    MainPageModel& page = controller->mainPage();
    EXPECT_EQ(page.statusText(), "Sounds on · Ctrl+Super+K");
    controller->model().setSleepReason(QStringLiteral("Headphones off"));
    EXPECT_TRUE(page.statusSleeping());
    EXPECT_EQ(page.statusText(), "Sleeping · Headphones off");
    controller->model().setSleepReason(std::nullopt);
    page.setSoundOn(false);
    EXPECT_FALSE(settings->preferences().isEnabled());
    EXPECT_EQ(page.statusText(), "Sounds off · Ctrl+Super+K");

    // Names from files are shown as they are; the view draws them as plain text.
    EXPECT_EQ(page.kitName(), "Main <b>Kit</b>");
    EXPECT_EQ(page.mixName(), "Off");
    addMixes(1);
    EXPECT_EQ(page.mixName(), "Mix 1");
    // The active mix deleted while the page shows it (the Studio's Delete) reads as no mix, and
    // the page says so to its view.
    QSignalSpy mixNameChanges(&page, &MainPageModel::mixNameChanged);
    settings->mixLibrary().deleteMix("mix-1");
    EXPECT_FALSE(mixNameChanges.isEmpty());
    EXPECT_EQ(page.mixName(), "Off");
    // A page without an engine has no kit to name.
    MenuPanelModel panel;
    MainPageModel stale(*settings, nullptr, panel, {}, {}, nullptr);
    EXPECT_EQ(stale.mixName(), "Off");
    EXPECT_EQ(stale.kitName(), "None");

    page.setVolume(1.7f);
    EXPECT_EQ(settings->preferences().volume(), 1.0f);
    EXPECT_EQ(page.percentText(), "100%");
}

TEST_F(PanelPagesTest, ActionsLeaveThePanelFirstExceptQuitAndTheRows)
{
    addKit("main", kSound);
    trusted = false;
    makeController("main");
    MainPageModel& page = controller->mainPage();
    controller->togglePanel();
    ASSERT_TRUE(page.showsPermissionBanner());

    struct Case
    {
        void (MainPageModel::*action)();
        std::vector<std::string> calls;
        bool openAfter;
    };
    const Case cases[] = {
        {&MainPageModel::requestPermission, {"dismiss", "permission"}, false},
        {&MainPageModel::designSwitch, {"dismiss", "page:create"}, false},
        {&MainPageModel::openSettings, {"dismiss", "settings"}, false},
        {&MainPageModel::quit, {"quit"}, true},
        {&MainPageModel::showKits, {}, true},
        {&MainPageModel::showMixes, {}, true},
    };
    for (const Case& c : cases) {
        if (!controller->isPanelShown())
            controller->togglePanel();
        calls.clear();
        (page.*c.action)();
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(controller->isPanelShown(), c.openAfter);
    }
    EXPECT_EQ(controller->model().page(), Page::mixes);

    // A callback that is not set is skipped; the panel still closes.
    controller->model().onOpenSettings = nullptr;
    calls.clear();
    page.openSettings();
    EXPECT_EQ(calls, std::vector<std::string>{"dismiss"});
    controller->mixesPage().editMix();
    EXPECT_EQ(calls, (std::vector<std::string>{"dismiss", "dismiss", "page:mix"}));
}

TEST_F(PanelPagesTest, KitsAreGroupedByFamilyThenYours)
{
    // Catalogued ids land in their family whatever their folder; a kit's own family counts
    // when the catalogue has none; mouse kits never show.
    addKit("velvet", kSound, R"("name":"Velvet")");
    addKit("novelkeys-cream", kSound, R"("name":"Cream")");
    addKit("cherry-mx-blue-abs", kSound, R"("name":"Blue")", true);
    addKit("my-mousey", kSound, R"("name":"Mousey","family":"mouse")", true);
    addKit("clicks", kSound, R"("name":"Clicks","category":"mouse")");
    addKit("zeta", kSound, R"("name":"<i>Zeta</i>","blurb":"own blurb")", true);
    addKit("alpha", kSound, R"("name":"Alpha","family":"nonsense")", true);
    makeController("velvet");
    KitsPageModel& kits = controller->kitsPage();
    QAbstractItemModelTester tester(&kits, QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_EQ(rows(kits, KitsPageModel::CurrentRole),
              (std::vector<std::string>{"LINEAR", "Cream", "Velvet*", "CLICKY", "Blue", "MOUSE", "Mousey", "YOURS",
                                        "Alpha", "<i>Zeta</i>"}));
    EXPECT_EQ(kits.subtitle(), "Velvet");
    auto role = [&](int row, int r) { return kits.index(row).data(r); };
    EXPECT_TRUE(role(0, KitsPageModel::IsHeaderRole).toBool());
    EXPECT_TRUE(role(1, KitsPageModel::FeaturedRole).toBool());
    EXPECT_FALSE(role(2, KitsPageModel::FeaturedRole).toBool());
    EXPECT_EQ(role(2, KitsPageModel::TooltipRole).toString(), "Softer and rounder, a little muted");
    EXPECT_EQ(role(9, KitsPageModel::TooltipRole).toString(), "own blurb");
    EXPECT_EQ(role(8, KitsPageModel::TooltipRole).toString(), "Alpha");
}

TEST_F(PanelPagesTest, ChoosingAKitSwitchesTheEngineAndPlaysThePreviewUnlessOff)
{
    addKit("velvet", kSound, R"("name":"Velvet")");
    addKit("zeta", kSound, R"("name":"Zeta")", true);
    makeController("velvet");
    KitsPageModel& kits = controller->kitsPage();
    QAbstractItemModelTester tester(&kits, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int zeta = 3; // LINEAR, Velvet, YOURS, Zeta

    kits.select(zeta);
    EXPECT_EQ(settings->preferences().selectedPackId(), "zeta");
    EXPECT_EQ(engine->currentPack()->id(), "zeta");
    EXPECT_EQ(rows(kits, KitsPageModel::CurrentRole), (std::vector<std::string>{"LINEAR", "Velvet", "YOURS", "Zeta*"}));
    EXPECT_EQ(controller->mainPage().kitName(), "Zeta");
    demoQueue.advance(1.0);
    ASSERT_EQ(plays().size(), 4u);
    EXPECT_EQ(plays()[0].kitId, "zeta");

    // The current kit again: switched again, previewed again.
    player.clear();
    kits.select(zeta);
    demoQueue.advance(1.0);
    EXPECT_EQ(plays().size(), 4u);

    settings->preferences().setSwitchPreviewDisabled(true);
    player.clear();
    kits.select(1);
    demoQueue.advance(1.0);
    EXPECT_EQ(engine->currentPack()->id(), "velvet");
    EXPECT_TRUE(plays().empty());
    // Headers are not kits.
    kits.select(0);
    kits.select(99);
    EXPECT_EQ(engine->currentPack()->id(), "velvet");
}

// A second kit with an id could be picked but never heard: the store lists the first alone.
TEST_F(PanelPagesTest, OfTwoKitsWithOneIdOnlyTheFirstLoadedIsListed)
{
    addKit("twin", kSound, R"("name":"Twin A")");
    addKit("twin", kSound, R"("name":"Twin B")", true);
    addKit("other", kSound, R"("name":"Other")", true);
    makeController("other");
    KitsPageModel& kits = controller->kitsPage();
    EXPECT_EQ(rows(kits, KitsPageModel::CurrentRole), (std::vector<std::string>{"YOURS", "Twin A", "Other*"}));
    kits.select(1);
    EXPECT_EQ(engine->currentPack()->config.metadata.name, "Twin A");
    EXPECT_EQ(rows(kits, KitsPageModel::CurrentRole), (std::vector<std::string>{"YOURS", "Twin A*", "Other"}));
}

TEST_F(PanelPagesTest, NoCurrentKitMarksNothingAndShowsNone)
{
    addKit("velvet", kSound, R"("name":"Velvet")");
    settings->preferences().setSelectedPackId(QStringLiteral("ghost"));
    makeController();
    EXPECT_EQ(controller->mainPage().kitName(), "None");
    EXPECT_EQ(controller->kitsPage().subtitle(), "");
    EXPECT_EQ(rows(controller->kitsPage(), KitsPageModel::CurrentRole), (std::vector<std::string>{"LINEAR", "Velvet"}));
}

TEST_F(PanelPagesTest, HundredsOfKitsStayOneFlatList)
{
    for (int i = 0; i < 300; ++i)
        addKit("kit-" + std::to_string(i), kSound, "", true);
    makeController("kit-7");
    EXPECT_EQ(controller->kitsPage().rowCount(), 301);
    // The kit list is rebuilt when the store reloads.
    addKit("kit-300", kSound, "", true);
    packStore->reload();
    EXPECT_EQ(controller->kitsPage().rowCount(), 302);
    std::vector<QString> current;
    for (int i = 0; i < controller->kitsPage().rowCount(); ++i) {
        QModelIndex index = controller->kitsPage().index(i);
        if (index.data(KitsPageModel::CurrentRole).toBool())
            current.push_back(index.data(KitsPageModel::KitIdRole).toString());
    }
    EXPECT_EQ(current, std::vector<QString>{"kit-7"});
}

TEST_F(PanelPagesTest, MixRowsMarksAndPartCounts)
{
    EXPECT_EQ(MixesPageModel::groupCountText(0), "nothing changed");
    EXPECT_EQ(MixesPageModel::groupCountText(1), "1 of 8 parts");
    EXPECT_EQ(MixesPageModel::groupCountText(8), "8 of 8 parts");

    addKit("velvet", kSound);
    makeController("velvet");
    MixesPageModel& mixes = controller->mixesPage();
    QAbstractItemModelTester tester(&mixes, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(rows(mixes, MixesPageModel::MarkedRole), std::vector<std::string>{"Off — main kit only*"});
    EXPECT_EQ(mixes.subtitle(), "Off");

    addMixes(2);
    SoundMix full = settings->mixLibrary().mixes()[0];
    for (KeyGroup g : kAllKeyGroups)
        full.assignments[std::string(rawValue(g))] = MixVoice{std::string("velvet"), std::nullopt};
    settings->mixLibrary().updateMix(full);
    EXPECT_EQ(rows(mixes, MixesPageModel::MarkedRole),
              (std::vector<std::string>{"Off — main kit only", "Mix 1", "Mix 2*"}));
    EXPECT_EQ(mixes.index(1).data(MixesPageModel::SubtitleRole).toString(), "8 of 8 parts");
    EXPECT_EQ(mixes.index(2).data(MixesPageModel::SubtitleRole).toString(), "nothing changed");
    EXPECT_EQ(mixes.subtitle(), "Mix 2");

    int mixNotices = 0;
    QObject::connect(&settings->mixLibrary(), &MixLibrary::changed, &mixes, [&] { ++mixNotices; });
    mixes.select(1);
    EXPECT_EQ(settings->mixLibrary().activeMixId(), std::optional<std::string>("mix-1"));
    mixes.select(1);
    EXPECT_EQ(mixNotices, 2);
    mixes.select(0);
    EXPECT_EQ(settings->mixLibrary().activeMixId(), std::nullopt);
    EXPECT_EQ(rows(mixes, MixesPageModel::MarkedRole),
              (std::vector<std::string>{"Off — main kit only*", "Mix 1", "Mix 2"}));
}

// The store never holds an id that names no mix: it drops one as it loads and forgets the
// active id when that mix is deleted. What reaches the panel is the active mix going away.
TEST_F(PanelPagesTest, AnActiveMixThatIsGoneReadsAsOff)
{
    defaults.setValue("activeMixId", QStringLiteral("gone"));
    addKit("velvet", kSound);
    makeSettings();
    makeController("velvet");
    MixesPageModel& mixes = controller->mixesPage();
    QAbstractItemModelTester tester(&mixes, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(mixes.subtitle(), "Off");
    EXPECT_TRUE(mixes.index(0).data(MixesPageModel::MarkedRole).toBool());

    // Deleted while the panel lists it.
    addMixes(2);
    ASSERT_EQ(rows(mixes, MixesPageModel::MarkedRole),
              (std::vector<std::string>{"Off — main kit only", "Mix 1", "Mix 2*"}));
    QSignalSpy subtitleChanges(&mixes, &MixesPageModel::activeChanged);
    settings->mixLibrary().deleteMix("mix-2");
    EXPECT_EQ(rows(mixes, MixesPageModel::MarkedRole), (std::vector<std::string>{"Off — main kit only*", "Mix 1"}));
    EXPECT_FALSE(subtitleChanges.isEmpty());
    EXPECT_EQ(mixes.subtitle(), "Off");
    EXPECT_EQ(controller->mainPage().mixName(), "Off");
}
