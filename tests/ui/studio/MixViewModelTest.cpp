#include "MixFixture.h"

#include "core/model/MixJson.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
std::vector<std::string> mixIds(const SettingsStore& store)
{
    std::vector<std::string> ids;
    for (const SoundMix& m : store.mixLibrary().mixes())
        ids.push_back(m.id);
    return ids;
}

std::map<std::string, std::string> describe(const SoundMix::Assignments& assignments)
{
    std::map<std::string, std::string> out;
    for (const auto& [group, voice] : assignments)
        out[group] = voice.packId.value_or("-") + "/" + voice.sound.value_or("-");
    return out;
}
} // namespace

class MixViewModelTest : public MixFixture
{
protected:
    void addStandardKits(bool guns, bool spring)
    {
        addKit("novelkeys-cream", "NovelKeys Cream");
        addKit("velvet", "Velvet");
        if (guns)
            addKit("gun-shotgun", "Shotgun",
                   R"("default":{"down":["b.wav"],"up":[]},"enter":{"down":["r.wav"],"up":[]})");
        if (spring)
            addKit("ibm-buckling-spring", "Model M");
    }

    std::vector<std::string> pageTexts() const
    {
        return {model->headerCaption().toStdString(), model->pickerText().toStdString(),
                model->mixCaption().toStdString(), model->emptyText().left(24).toStdString()};
    }
};

TEST_F(MixViewModelTest, TheBarTheCaptionAndTheCardsFollowTheStoredMixes)
{
    addStandardKits(false, false);
    start("novelkeys-cream");
    QAbstractItemModelTester mixesTester(model->mixes());
    QAbstractItemModelTester assignedTester(model->assigned());

    // No mixes at all.
    EXPECT_FALSE(model->hasMixes());
    EXPECT_FALSE(model->hasActiveMix());
    EXPECT_TRUE(model->showsNewMixButton());
    EXPECT_EQ(pageTexts(),
              (std::vector<std::string>{"One kit for the letters, another for Return — set up a mix to start.",
                                        "Off — main kit only", "", "A mix lets one kit handl"}));

    // An active mix with no assignments.
    settings->mixLibrary().createMix("Desk");
    EXPECT_TRUE(model->hasActiveMix());
    EXPECT_FALSE(model->canResetAll());
    EXPECT_EQ(pageTexts(),
              (std::vector<std::string>{"Click a key to change what it sounds like. Lit keys have their own sound.",
                                        "Desk", "all on the main kit", "No mix is playing, so ev"}));
    EXPECT_EQ(model->deleteMenuText(), QStringLiteral("Delete “Desk”…"));
    EXPECT_EQ(model->deleteTitle(), QStringLiteral("Delete “Desk”?"));

    // Three groups assigned out of order: the caption counts them, the list keeps group order.
    settings->mixLibrary().setVoice(MixVoice{"velvet", std::nullopt}, "numberRow", "desk");
    settings->mixLibrary().setVoice(MixVoice{std::nullopt, "space"}, "enter", "desk");
    settings->mixLibrary().setVoice(MixVoice{"velvet", std::nullopt}, "space", "desk");
    EXPECT_EQ(model->mixCaption(), QStringLiteral("3 of 8 changed"));
    EXPECT_TRUE(model->canResetAll());
    std::vector<std::string> listed;
    for (const AssignedRow& row : model->assigned()->rows())
        listed.push_back(MixKeyboard::groupTitle(row.group).toStdString() + ": " + row.voiceText.toStdString());
    EXPECT_EQ(listed, (std::vector<std::string>{"Space: Velvet", "Return: Main kit · Space", "Number row: Velvet"}));
    EXPECT_EQ(model->litMask(),
              (1 << int(KeyGroup::space)) | (1 << int(KeyGroup::enter)) | (1 << int(KeyGroup::numberRow)));
    EXPECT_EQ(model->followsText(), QStringLiteral("everything else follows NovelKeys Cream"));
    EXPECT_EQ(model->assigned()->data(model->assigned()->index(2), AssignedGroupsModel::RemoveTooltipRole).toString(),
              QStringLiteral("Put number row back on the main kit"));

    // Mixes exist but none plays.
    model->selectMix("");
    EXPECT_FALSE(model->hasActiveMix());
    EXPECT_FALSE(model->showsNewMixButton());
    EXPECT_EQ(pageTexts()[1], "Off — main kit only");
    EXPECT_EQ(pageTexts()[3], "No mix is playing, so ev");
    EXPECT_EQ(model->litMask(), 0);
    EXPECT_TRUE(model->assigned()->rows().empty());
    model->selectMix("desk");
    EXPECT_EQ(model->activeMixId(), QStringLiteral("desk"));
    model->selectMix("gone"); // a row whose mix went meanwhile
    EXPECT_EQ(model->activeMixId(), QStringLiteral("desk"));
}

TEST_F(MixViewModelTest, OnlyTheFirstMixStartsWithTheStarterSet)
{
    struct Case
    {
        const char* name;
        bool guns;
        bool spring;
        std::string current;
        std::map<std::string, std::string> starter;
    };
    const Case cases[] = {
        {"gun and spring, a third kit as main",
         true,
         true,
         "velvet",
         {{"enter", "gun-shotgun/enter"}, {"space", "ibm-buckling-spring/-"}}},
        {"the spring is the main kit", true, true, "ibm-buckling-spring", {{"enter", "gun-shotgun/enter"}}},
        {"no current kit", false, true, "", {{"space", "ibm-buckling-spring/-"}}},
        {"neither installed", false, false, "velvet", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        makeSettings();
        dir.remove();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        QDir().mkpath(dir.filePath("app"));
        QDir().mkpath(dir.filePath("user"));
        addStandardKits(c.guns, c.spring);
        start(c.current);

        int mixNotices = 0;
        auto counter =
            QObject::connect(&settings->mixLibrary(), &MixLibrary::changed, model.get(), [&] { ++mixNotices; });
        model->promptMixName(false);
        model->acceptMixName("First");
        ASSERT_TRUE(settings->mixLibrary().activeMix());
        EXPECT_EQ(describe(settings->mixLibrary().activeMix()->assignments), c.starter);
        // No second save when there is nothing to start with.
        EXPECT_EQ(mixNotices, c.starter.empty() ? 1 : 2);
        EXPECT_EQ(model->mixCaption(), c.starter.empty() ? QStringLiteral("all on the main kit")
                                                         : QStringLiteral("%1 of 8 changed").arg(c.starter.size()));

        model->acceptMixName("Second"); // accepting without an open dialog still names
        EXPECT_TRUE(settings->mixLibrary().activeMix()->assignments.empty());
        QObject::disconnect(counter);
        while (!settings->mixLibrary().mixes().empty())
            settings->mixLibrary().deleteMix(settings->mixLibrary().mixes().front().id);
        model->acceptMixName("Again");
        EXPECT_EQ(describe(settings->mixLibrary().activeMix()->assignments), c.starter);
        settings->mixLibrary().deleteMix("again");
    }
}

TEST_F(MixViewModelTest, NamingTrimsSpacesAndTabsAndKeepsEveryOtherText)
{
    addStandardKits(false, false);
    start("velvet");
    struct Case
    {
        QString typed;
        std::optional<std::string> id; // none: nothing is created
        std::string name;
    };
    const QString longName = QString(300, QLatin1Char('x'));
    const Case cases[] = {
        {"  Office  ", "office", "Office"},
        {"\t \t", std::nullopt, ""},
        {"", std::nullopt, ""},
        {"\n\n", "mix", "\n\n"},
        {"<b>Bold</b> & <i>it</i>", "b-bold-b-i-it-i", "<b>Bold</b> & <i>it</i>"},
        {"🎹🎸", "mix-2", "🎹🎸"},
        {"Café Nights", "caf-nights", "Café Nights"},
        {"office!", "office-2", "office!"},
        {longName, longName.toStdString(), longName.toStdString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const std::size_t before = settings->mixLibrary().mixes().size();
        model->promptMixName(false);
        EXPECT_TRUE(model->naming());
        EXPECT_EQ(model->namingTitle(), QStringLiteral("New mix"));
        EXPECT_EQ(model->namingConfirmText(), QStringLiteral("Create"));
        EXPECT_EQ(model->namingInitialText(), QString());
        model->acceptMixName(c.typed);
        EXPECT_FALSE(model->naming());
        if (!c.id) {
            EXPECT_EQ(settings->mixLibrary().mixes().size(), before);
            continue;
        }
        ASSERT_EQ(settings->mixLibrary().mixes().size(), before + 1);
        EXPECT_EQ(settings->mixLibrary().mixes().back().id, *c.id);
        EXPECT_EQ(settings->mixLibrary().mixes().back().name, c.name);
        EXPECT_EQ(model->pickerText().toStdString(), c.name);
    }
    // Cancel changes nothing.
    model->promptMixName(false);
    model->cancelMixName();
    EXPECT_FALSE(model->naming());
    EXPECT_EQ(settings->mixLibrary().mixes().size(), 7u);
}

TEST_F(MixViewModelTest, RenameKeepsTheIdAndAssignmentsOfTheMixActiveWhenItIsSaved)
{
    addStandardKits(false, false);
    start("velvet");
    settings->mixLibrary().createMix("Desk");
    settings->mixLibrary().setVoice(MixVoice{"velvet", "enter"}, "enter", "desk");
    settings->mixLibrary().createMix("Couch");

    model->selectMix("desk");
    model->promptMixName(true);
    EXPECT_EQ(model->namingTitle(), QStringLiteral("Rename mix"));
    EXPECT_EQ(model->namingMessage(), QStringLiteral("Give this mix a different name."));
    EXPECT_EQ(model->namingConfirmText(), QStringLiteral("Save"));
    EXPECT_EQ(model->namingInitialText(), QStringLiteral("Desk"));
    model->acceptMixName("  Study ");
    EXPECT_EQ(mixIds(*settings), (std::vector<std::string>{"desk", "couch"}));
    EXPECT_EQ(settings->mixLibrary().mixes()[0].name, "Study");
    EXPECT_EQ(describe(settings->mixLibrary().mixes()[0].assignments),
              (std::map<std::string, std::string>{{"enter", "velvet/enter"}}));
    EXPECT_EQ(model->mixes()->rows()[0].name, QStringLiteral("Study"));

    // The mix stopped playing while the dialog was open.
    model->promptMixName(true);
    model->selectMix("");
    model->acceptMixName("Lost");
    EXPECT_EQ(settings->mixLibrary().mixes()[0].name, "Study");
    EXPECT_EQ(settings->mixLibrary().mixes()[1].name, "Couch");
}

TEST_F(MixViewModelTest, DeleteAsksFirstAndTakesTheMixActiveWhenConfirmed)
{
    addStandardKits(false, false);
    start("velvet");
    settings->mixLibrary().createMix("Desk");
    settings->mixLibrary().createMix("Couch");

    model->confirmDelete();
    EXPECT_TRUE(model->confirmingDelete());
    model->keepActiveMix();
    EXPECT_FALSE(model->confirmingDelete());
    EXPECT_EQ(settings->mixLibrary().mixes().size(), 2u);

    model->confirmDelete();
    model->selectMix("desk"); // switched from the tray meanwhile: the title follows
    EXPECT_EQ(model->deleteTitle(), QStringLiteral("Delete “Desk”?"));
    model->deleteActiveMix();
    EXPECT_FALSE(model->confirmingDelete());
    EXPECT_EQ(mixIds(*settings), (std::vector<std::string>{"couch"}));
    EXPECT_FALSE(model->hasActiveMix());
    EXPECT_FALSE(defaults.value("activeMixId"));

    // Nothing active at that moment: nothing goes.
    model->confirmDelete();
    model->deleteActiveMix();
    EXPECT_EQ(mixIds(*settings), (std::vector<std::string>{"couch"}));
}

TEST_F(MixViewModelTest, ResetPutsEveryPartBackAndKeepsTheMix)
{
    addStandardKits(false, false);
    start("velvet");
    settings->mixLibrary().createMix("Desk");
    settings->mixLibrary().setVoice(MixVoice{"velvet", std::nullopt}, "space", "desk");
    settings->mixLibrary().setVoice(MixVoice{"velvet", std::nullopt}, "arrows", "desk");
    model->resetAllGroups();
    ASSERT_TRUE(settings->mixLibrary().activeMix());
    EXPECT_EQ(settings->mixLibrary().activeMix()->name, "Desk");
    EXPECT_TRUE(settings->mixLibrary().activeMix()->assignments.empty());
    EXPECT_EQ(model->mixCaption(), QStringLiteral("all on the main kit"));
}

TEST_F(MixViewModelTest, SelectingAGroupOpensItsEditorAndPreviewsItsKey)
{
    addStandardKits(false, false);
    start("velvet");
    settings->mixLibrary().createMix("Desk");
    settings->mixLibrary().setVoice(MixVoice{"velvet", std::nullopt}, "numberRow", "desk");
    settings->mixLibrary().setVoice(MixVoice{"velvet", std::nullopt}, "space", "desk");
    player.clear();

    struct Case
    {
        KeyGroup group;
        bool previewsOff;
        std::vector<std::string> plays;
    };
    const Case cases[] = {
        {KeyGroup::numberRow, false, {"velvet/d.wav"}},
        {KeyGroup::modifier, true, {}},
    };
    for (const Case& c : cases) {
        settings->preferences().setSwitchPreviewDisabled(c.previewsOff);
        player.clear();
        model->selectGroup(int(c.group));
        EXPECT_EQ(model->editing(), int(c.group));
        EXPECT_EQ(model->editorTitle(), MixKeyboard::groupTitle(c.group));
        EXPECT_EQ(player.plays(), c.plays);
    }

    // Removing another group leaves the editor open; removing its own group closes it.
    player.clear();
    model->selectGroup(int(KeyGroup::numberRow));
    player.clear();
    model->clearGroup(int(KeyGroup::space));
    EXPECT_EQ(model->editing(), int(KeyGroup::numberRow));
    model->clearGroup(int(KeyGroup::numberRow));
    EXPECT_EQ(model->editing(), -1);
    EXPECT_TRUE(settings->mixLibrary().activeMix()->assignments.empty());
    EXPECT_TRUE(player.plays().empty());

    // Leaving a cap after entering one of another group keeps the newer group.
    model->hoverEnter(int(KeyGroup::space));
    model->hoverEnter(int(KeyGroup::arrows));
    model->hoverLeave(int(KeyGroup::space));
    EXPECT_EQ(model->hovered(), int(KeyGroup::arrows));
    model->hoverLeave(int(KeyGroup::arrows));
    EXPECT_EQ(model->hovered(), -1);
}

TEST_F(MixViewModelTest, AMixOnAMissingKitShowsTheCurrentKitAndPlaysIt)
{
    addStandardKits(false, false);
    start("velvet");
    settings->mixLibrary().createMix("Desk");
    settings->mixLibrary().setVoice(MixVoice{"long-gone", "enter"}, "enter", "desk");
    settings->mixLibrary().setVoice(MixVoice{"long-gone", std::nullopt}, "space", "desk");
    ASSERT_EQ(model->assigned()->rows().size(), 2u);
    EXPECT_EQ(model->assigned()->rows()[0].voiceText, QStringLiteral("Velvet"));
    EXPECT_EQ(model->assigned()->rows()[1].voiceText, QStringLiteral("Velvet · Return"));
    EXPECT_NE(model->litMask() & (1 << int(KeyGroup::enter)), 0);
    player.clear();
    model->selectGroup(int(KeyGroup::enter));
    EXPECT_EQ(player.plays(), (std::vector<std::string>{"velvet/d.wav"}));
}

TEST_F(MixViewModelTest, UnknownGroupKeysOfAHandEditedMixSurviveAChangeOnThePage)
{
    addStandardKits(false, false);
    defaults.seed("soundMixes", QJsonDocument::fromJson(R"([{"id":"hand","name":"Hand","assignments":)"
                                                        R"({"thumbCluster":"velvet","enter":{"packId":"velvet"}}}])")
                                    .array());
    defaults.seed("activeMixId", QJsonValue(QStringLiteral("hand")));
    makeSettings();
    start("novelkeys-cream");
    ASSERT_TRUE(model->hasActiveMix());
    EXPECT_EQ(model->litMask(), 1 << int(KeyGroup::enter));
    EXPECT_EQ(model->assigned()->rows().size(), 1u);

    model->selectGroup(int(KeyGroup::enter));
    model->resetGroup();
    const std::optional<QJsonValue> stored = defaults.value("soundMixes");
    ASSERT_TRUE(stored);
    const QByteArray json = QJsonDocument(stored->toArray()).toJson(QJsonDocument::Compact);
    EXPECT_TRUE(json.contains(R"("thumbCluster":{"packId":"velvet"})")) << json.toStdString();
    EXPECT_FALSE(json.contains(R"("enter")")) << json.toStdString();
}

TEST_F(MixViewModelTest, TheListFollowsTheMainKitOnceTheEngineHasSwitched)
{
    addStandardKits(false, false);
    start("novelkeys-cream");
    settings->mixLibrary().createMix("Desk");
    // The stored choice and the engine's switch come one after the other.
    settings->preferences().setSelectedPackId("velvet");
    engine->setPack(packStore->packWithId("velvet"));
    EXPECT_EQ(model->followsText(), QStringLiteral("everything else follows NovelKeys Cream"));
    mainQueue.runPending();
    EXPECT_EQ(model->followsText(), QStringLiteral("everything else follows Velvet"));
}
