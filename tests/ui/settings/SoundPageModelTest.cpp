#include "ui/KitPageFixture.h"

#include "ui/settings/SoundPageModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

using Entry = PickerListModel::Entry;

class SoundPageModelTest : public KitPageFixture
{
protected:
    // Catalogued kits in folder order unlike their families' order, a user kit with its own
    // family, two uncatalogued user kits whose store order differs from their names' order and
    // one mouse kit.
    void addCatalogue()
    {
        addKit("a-retro", "ibm-buckling-spring", "Model M");
        addKit("b-brown", "cherry-mx-brown-abs", "MX Brown");
        addKit("c-cream", "novelkeys-cream", "Cream");
        addKit("d-panda", "drop-holy-panda", "Holy Panda");
        addKit("orochi", "razer-orochi-v2", "Orochi", R"("category":"mouse")");
        addKit("a-mine", "mine-zulu", "Zulu", R"("blurb":"My own words")", true);
        addKit("b-mine", "mine-apple", "Apple", {}, true);
        addKit("c-funny", "funny", "Honk", R"("family":"fun")", true);
    }

    std::unique_ptr<SoundPageModel> makeModel()
    {
        auto model = std::make_unique<SoundPageModel>(*services);
        kitTester = std::make_unique<QAbstractItemModelTester>(model->kitEntries());
        return model;
    }

    std::vector<std::string> playedKits() const
    {
        std::vector<std::string> kits;
        for (const Play& p : player.plays())
            kits.push_back(p.kitId);
        return kits;
    }

    std::unique_ptr<QAbstractItemModelTester> kitTester;
};

TEST_F(SoundPageModelTest, KitPickerGroupsByFamilyWithStarsThenTheUsersOwnInStoreOrder)
{
    addCatalogue();
    start("cherry-mx-brown-abs");
    auto model = makeModel();

    const std::vector<Entry> expected = {
        {"Holy Panda  \u2605", "drop-holy-panda", "Tactile"},
        {"MX Brown", "cherry-mx-brown-abs", "Tactile"},
        {"Cream  \u2605", "novelkeys-cream", "Linear"},
        {"Model M  \u2605", "ibm-buckling-spring", "Retro"},
        {"Honk", "funny", "Fun"},
        {"Zulu", "mine-zulu", "Yours"},
        {"Apple", "mine-apple", "Yours"},
    };
    EXPECT_EQ(model->kitEntries()->entries(), expected);
    EXPECT_EQ(model->currentKitId(), "cherry-mx-brown-abs");
    EXPECT_EQ(model->currentKitIndex(), 1);

    // A store with only catalogued kits has no "Yours" section.
    for (const char* folder : {"a-mine", "b-mine", "c-funny"})
        QDir(userRoot() + "/" + folder).removeRecursively();
    packStore->reload();
    EXPECT_EQ(model->kitEntries()->rowCount(), 4);
    EXPECT_EQ(model->kitEntries()->indexOfValue("mine-zulu"), -1);
    EXPECT_EQ(model->currentKitIndex(), 1);
}

TEST_F(SoundPageModelTest, BlurbIsTheCataloguesThenTheKitsOwnThenNone)
{
    addCatalogue();
    start();
    auto model = makeModel();
    EXPECT_EQ(model->currentKitIndex(), -1);
    EXPECT_EQ(model->kitBlurb(), "");

    const struct
    {
        const char* id;
        const char* blurb;
    } cases[] = {
        {"novelkeys-cream", "Famous for its dry, woody clack"},
        {"mine-zulu", "My own words"},
        {"mine-apple", ""},
    };
    QSignalSpy changes(model.get(), &SoundPageModel::kitChanged);
    for (const auto& c : cases) {
        // Made current behind the page's back: the engine's announcement is the cue.
        engine->setPack(packStore->packWithId(c.id));
        EXPECT_EQ(model->currentKitId(), c.id);
        EXPECT_EQ(model->kitBlurb(), c.blurb) << c.id;
    }
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(SoundPageModelTest, ChoosingAKitResolvesLoadsItThenPlaysItsDemoUnlessPreviewsAreOff)
{
    addCatalogue();
    start();
    auto model = makeModel();

    // From no kit: the chosen one becomes current with its samples loaded before the call returns.
    model->selectKitAt(model->kitEntries()->indexOfValue("novelkeys-cream"));
    EXPECT_EQ(currentKit(), "novelkeys-cream");
    EXPECT_EQ(settings->preferences().selectedPackId(), "novelkeys-cream");
    ASSERT_EQ(player.sampleLoads().size(), 1u);
    EXPECT_EQ(player.sampleLoads()[0].at(0).id, "novelkeys-cream");
    EXPECT_TRUE(player.plays().empty());
    // The demo is of the new kit, so it was asked for after the switch.
    demoQueue.advance(1.0);
    EXPECT_EQ(playedKits(), std::vector<std::string>(4, "novelkeys-cream"));

    // An id no kit has resolves to the first keyboard kit.
    player.clear();
    model->selectKit("gone");
    EXPECT_EQ(currentKit(), "ibm-buckling-spring");
    EXPECT_EQ(model->currentKitId(), "ibm-buckling-spring");
    demoQueue.advance(1.0);
    EXPECT_EQ(playedKits(), std::vector<std::string>(4, "ibm-buckling-spring"));

    // Previews off: the switch without the four notes.
    player.clear();
    settings->preferences().setSwitchPreviewDisabled(true);
    model->selectKit("drop-holy-panda");
    EXPECT_EQ(currentKit(), "drop-holy-panda");
    EXPECT_EQ(player.sampleLoads().size(), 1u);
    demoQueue.advance(1.0);
    EXPECT_TRUE(player.plays().empty());
}

TEST_F(SoundPageModelTest, EmptyStoreGivesAnEmptyPickerAndChoosingDoesNothing)
{
    start();
    auto model = makeModel();
    EXPECT_EQ(model->kitEntries()->rowCount(), 0);
    EXPECT_EQ(model->kitBlurb(), "");
    model->selectKit("anything");
    model->selectKitAt(0);
    EXPECT_EQ(currentKit(), "");
    EXPECT_TRUE(player.sampleLoads().empty());
}

TEST_F(SoundPageModelTest, OutputPickerListsTheDevicesOfEachShowingAndSystemOutputRemovesTheSetting)
{
    start();
    devices.setDevices({{7, "alsa_output.usb", "USB Headset"}, {0, "alsa_output.pci", "Built-in Audio"}});
    auto model = makeModel();
    QAbstractItemModelTester tester(model->outputEntries());
    // Nothing is asked until the page shows.
    EXPECT_EQ(model->outputEntries()->rowCount(), 1);
    EXPECT_EQ(model->outputIndex(), 0);

    model->loadOutputDevices();
    const std::vector<Entry> listed = {
        {"System output", "", ""}, {"USB Headset", "alsa_output.usb", ""}, {"Built-in Audio", "alsa_output.pci", ""}};
    EXPECT_EQ(model->outputEntries()->entries(), listed);

    model->chooseOutput(2);
    EXPECT_EQ(settings->preferences().outputDeviceUID(), "alsa_output.pci");
    EXPECT_EQ(model->outputIndex(), 2);
    EXPECT_EQ(model->outputText(), "Built-in Audio");

    model->chooseOutput(0);
    EXPECT_TRUE(settings->preferences().outputDeviceUID().isNull());
    EXPECT_FALSE(defaults.value("outputDeviceUID").has_value());
    EXPECT_EQ(model->outputIndex(), 0);

    // The headset goes while chosen: still listed until the page shows again, then nothing is
    // marked, the picker reads what actually plays and the setting is kept.
    model->chooseOutput(1);
    devices.setDevices({{0, "alsa_output.pci", "Built-in Audio"}});
    EXPECT_EQ(model->outputEntries()->rowCount(), 3);
    model->loadOutputDevices();
    EXPECT_EQ(model->outputEntries()->rowCount(), 2);
    EXPECT_EQ(model->outputIndex(), -1);
    EXPECT_EQ(model->outputText(), "System output");
    EXPECT_EQ(settings->preferences().outputDeviceUID(), "alsa_output.usb");
}

TEST_F(SoundPageModelTest, ClickSoundPickerAndSubtitles)
{
    addCatalogue();
    addKit("z-mouse", "plain-mouse", "Plain Mouse", R"("category":"mouse","blurb":"Not shown")");
    // The mouse kit Sonvyl ships is made by its synthesiser: it goes with the synthesised clicks.
    addKit("sonvyl-mouse", "sonvyl-mouse", "Sonvyl Mouse", R"("category":"mouse","brand":"Sonvyl")");
    start();
    auto model = makeModel();
    QAbstractItemModelTester tester(model->clickSoundEntries());
    const std::vector<Entry> expected = {
        {"Soft click", "synth-soft", "Synthesised"},     {"Crisp click", "synth-crisp", "Synthesised"},
        {"Deep click", "synth-deep", "Synthesised"},     {"Light tick", "synth-tick", "Synthesised"},
        {"Sonvyl Mouse", "sonvyl-mouse", "Synthesised"}, {"Orochi", "razer-orochi-v2", "Recorded"},
        {"Plain Mouse", "plain-mouse", "Recorded"},      {"Same as switch kit", "match-keyboard", "Match my typing"},
    };
    EXPECT_EQ(model->clickSoundEntries()->entries(), expected);

    const struct
    {
        const char* id;
        const char* subtitle;
        int row;
    } cases[] = {
        {"synth-soft", "Rounded and quiet", 0},
        {"synth-crisp", "Sharp and bright", 1},
        {"synth-deep", "Low and hollow", 2},
        {"synth-tick", "Barely there", 3},
        {"razer-orochi-v2", "Real recorded mouse switch, left and right", 5},
        {"plain-mouse", "", 6},
        {"match-keyboard", "Clicks borrow the voice of your switch kit", 7},
        {"not-installed", "", -1},
    };
    for (const auto& c : cases) {
        settings->preferences().setMouseSoundId(c.id);
        EXPECT_EQ(model->mouseSoundSubtitle(), c.subtitle) << c.id;
        EXPECT_EQ(model->clickSoundIndex(), c.row) << c.id;
    }
    model->chooseClickSound(2);
    EXPECT_EQ(settings->preferences().mouseSoundId(), "synth-deep");

    // Without recorded mouse kits there is no "Recorded" section.
    QDir(appRoot() + "/orochi").removeRecursively();
    QDir(appRoot() + "/z-mouse").removeRecursively();
    packStore->reload();
    EXPECT_EQ(model->clickSoundEntries()->rowCount(), 6);
    EXPECT_EQ(model->clickSoundEntries()->entries().back().section, "Match my typing");
}

TEST_F(SoundPageModelTest, PlayButtonsPlayWhetherTheirSwitchIsOnOrOff)
{
    addCatalogue();
    start("novelkeys-cream");
    auto model = makeModel();
    settings->preferences().setMouseClickSounds(false);
    settings->preferences().setDingOnReturn(false);
    settings->preferences().setMouseSoundId("synth-crisp");

    model->previewMouseSound();
    model->previewDing();
    const auto plays = player.plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].kind, Play::Buffer);
    EXPECT_EQ(plays[0].buffer, engine->synthMouseBuffer(MouseProfile::crisp, true));
    EXPECT_EQ(plays[1].buffer, engine->dingBuffer());
}

TEST_F(SoundPageModelTest, VoicingRowsInPageOrderNameRealSettings)
{
    start();
    auto model = makeModel();
    QStringList titles;
    for (const QVariant& row : model->voicingRows()) {
        const QVariantMap map = row.toMap();
        titles << map["title"].toString();
        const QByteArray setting = map["setting"].toString().toUtf8();
        // Each names a writable bool of the store, so the page's switch binds to it.
        const int index = settings->preferences().metaObject()->indexOfProperty(setting.constData());
        ASSERT_GE(index, 0) << setting.constData();
        EXPECT_TRUE(settings->preferences().metaObject()->property(index).isWritable());
        EXPECT_EQ(settings->preferences().metaObject()->property(index).metaType(), QMetaType::fromType<bool>());
    }
    EXPECT_EQ(titles, (QStringList{"Keys in place", "Spatial audio", "Humanize", "Debounce", "Modifier key sounds",
                                   "Key release sounds"}));
}

} // namespace
