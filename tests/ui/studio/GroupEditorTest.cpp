#include "MixFixture.h"

#include <QAbstractItemModelTester>

namespace {
const std::string kPistolSounds =
    R"("default":{"down":["shot.wav"],"up":[]},"enter":{"down":["reload.wav"],"up":[]},"space":{"down":["heavy.wav"],"up":[]})";
const std::string kShotgunSounds =
    R"("default":{"down":["blast.wav"],"up":[]},"enter":{"down":["pump.wav"],"up":[]},"zeta":{"down":["z.wav"],"up":[]},"backspace":{"down":["shell.wav"],"up":[]},"extra":{"down":[],"up":["x.wav"]})";
} // namespace

// Linear holds four kits (one outside the catalogue that names the family itself), Retro one,
// Fun three; a user kit is the only one in no family; a mouse kit never shows.
class GroupEditorTest : public MixFixture
{
protected:
    void SetUp() override
    {
        MixFixture::SetUp();
        addKit("novelkeys-cream", "NovelKeys Cream",
               R"("default":{"down":["cream.wav"],"up":[]},"enter":{"down":["cream-enter.wav"],"up":[]})");
        addKit("velvet", "Velvet");
        addKit("silk-linear", "Silk");
        addKit("thock-lab", "Thock Lab", kDefaultSound, R"("family":"linear")");
        addKit("ibm-buckling-spring", "Model M", R"("default":{"down":["m.wav"],"up":[]})");
        addKit("gun-pistol", "Pistol", kPistolSounds);
        addKit("gun-shotgun", "Shotgun", kShotgunSounds);
        addKit("gun-suppressed", "Suppressed");
        addKit("razer-orochi-v2", "Orochi", R"("left":{"down":["l.wav"],"up":[]})", R"("category":"mouse")");
        addKit("my-switch", "My Switch", kDefaultSound, "", R"("default":"Thud")", true);
    }

    void open(KeyGroup group, const std::string& current = "novelkeys-cream")
    {
        start(current);
        settings->mixLibrary().createMix("Desk");
        model->selectGroup(int(group));
        player.clear();
    }

    void chooseTab(const char* label)
    {
        const auto& rows = model->tabs()->rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].text == QLatin1String(label))
                return model->chooseSource(int(i));
        }
        FAIL() << "no tab " << label;
    }
    void chooseKit(const char* name)
    {
        const auto& rows = model->kitChips()->rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].text == QLatin1String(name))
                return model->chooseKit(int(i));
        }
        FAIL() << "no kit " << name;
    }

    std::optional<MixVoice> stored(KeyGroup group) const { return settings->mixLibrary().voice(rawValue(group)); }
};

TEST_F(GroupEditorTest, AGroupWithoutAVoiceOpensOnTheMainKit)
{
    open(KeyGroup::space);
    QAbstractItemModelTester tabsTester(model->tabs());
    QAbstractItemModelTester kitsTester(model->kitChips());
    QAbstractItemModelTester soundsTester(model->soundChips());
    EXPECT_EQ(model->editorTitle(), QStringLiteral("Space"));
    EXPECT_FALSE(model->editorHasVoice());
    EXPECT_EQ(model->editorVoiceText(), QStringLiteral("Main kit"));
    EXPECT_EQ(chips(*model->tabs()), (std::vector<std::string>{"*Main kit", "Linear", "Retro", "Fun", "Yours"}));
    EXPECT_FALSE(model->showsKitChips());
    // The current kit names none of its sounds.
    EXPECT_FALSE(model->showsSoundSection());
}

TEST_F(GroupEditorTest, TabsListTheFamiliesWithKitsAndYoursOnlyWhenSomeKitHasNoFamily)
{
    QDir(dir.filePath("user/my-switch")).removeRecursively();
    open(KeyGroup::letters);
    EXPECT_EQ(chips(*model->tabs()), (std::vector<std::string>{"*Main kit", "Linear", "Retro", "Fun"}));
}

TEST_F(GroupEditorTest, AFamilyWithSeveralKitsListsThemAndStoresNothing)
{
    open(KeyGroup::enter);
    chooseTab("Fun");
    EXPECT_EQ(model->browsing(), MixSource::of(KitCatalog::Family::fun));
    EXPECT_EQ(chips(*model->tabs()), (std::vector<std::string>{"*Main kit", "Linear", "Retro", "*Fun", "Yours"}));
    EXPECT_TRUE(model->showsKitChips());
    EXPECT_EQ(chips(*model->kitChips()), (std::vector<std::string>{"Pistol", "Shotgun", "Suppressed"}));
    EXPECT_EQ(model->kitChips()->rows()[1].tooltip, QStringLiteral("A deep boom and a long tail; space hits hardest"));
    EXPECT_FALSE(stored(KeyGroup::enter));
    EXPECT_TRUE(player.plays().empty());
    EXPECT_FALSE(model->showsSoundSection());

    // A kit is stored at once, after which the preview plays it: the engine loaded it first.
    chooseKit("Shotgun");
    EXPECT_EQ(stored(KeyGroup::enter), (MixVoice{"gun-shotgun", std::nullopt}));
    EXPECT_EQ(player.events(),
              (std::vector<std::string>{"load novelkeys-cream gun-shotgun", "play gun-shotgun/pump.wav"}));
    EXPECT_EQ(chips(*model->kitChips()), (std::vector<std::string>{"Pistol", "*Shotgun", "Suppressed"}));
    EXPECT_EQ(chips(*model->tabs())[0], "Main kit");
    EXPECT_TRUE(model->editorHasVoice());
    EXPECT_EQ(model->editorVoiceText(), QStringLiteral("Shotgun"));
    // Catalogue role labels give the sound chips, in the kit's sound key order.
    ASSERT_TRUE(model->showsSoundSection());
    EXPECT_EQ(model->soundHeader(), QStringLiteral("Which sound · Shotgun"));
    EXPECT_EQ(chips(*model->soundChips()),
              (std::vector<std::string>{"*Auto", "Blast", "Pump reload", "Shell", "Zeta"}));
    EXPECT_EQ(model->soundChips()->rows()[0].tooltip, QStringLiteral("Let Shotgun pick by which key you pressed"));
}

TEST_F(GroupEditorTest, AFamilyWithOneKitStoresItAndPlaysAtOnce)
{
    open(KeyGroup::space);
    chooseTab("Retro");
    EXPECT_EQ(stored(KeyGroup::space), (MixVoice{"ibm-buckling-spring", std::nullopt}));
    EXPECT_FALSE(model->showsKitChips());
    EXPECT_EQ(player.plays(), (std::vector<std::string>{"ibm-buckling-spring/m.wav"}));
}

TEST_F(GroupEditorTest, AChosenSoundSurvivesAKitChangeOnlyWhereTheKitHasIt)
{
    open(KeyGroup::enter);
    chooseTab("Fun");
    chooseKit("Pistol");
    const auto& sounds = model->soundChips()->rows();
    ASSERT_EQ(chips(*model->soundChips()), (std::vector<std::string>{"*Auto", "Shot", "Heavy shot", "Reload"}));
    model->chooseSound(3);
    EXPECT_EQ(stored(KeyGroup::enter), (MixVoice{"gun-pistol", "enter"}));
    EXPECT_EQ(model->editorVoiceText(), QStringLiteral("Pistol · Reload"));
    EXPECT_TRUE(sounds[3].selected);

    struct Case
    {
        const char* kit;
        MixVoice voice;
    };
    const Case cases[] = {
        {"Shotgun", {"gun-shotgun", "enter"}},
        {"Suppressed", {"gun-suppressed", std::nullopt}},
        {"Pistol", {"gun-pistol", std::nullopt}}, // the sound went with the kit that lacked it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kit);
        chooseKit(c.kit);
        EXPECT_EQ(stored(KeyGroup::enter), c.voice);
    }
    EXPECT_EQ(chips(*model->soundChips())[0], "*Auto");

    // The main kit tab keeps the sound where the current kit has it.
    model->chooseSound(3);
    chooseTab("Main kit");
    EXPECT_EQ(stored(KeyGroup::enter), (MixVoice{std::nullopt, "enter"}));
    EXPECT_EQ(model->editorVoiceText(), QStringLiteral("Main kit · Return"));
}

TEST_F(GroupEditorTest, AutoWithoutAKitPutsTheGroupBackAndStillPlays)
{
    open(KeyGroup::enter, "gun-pistol");
    ASSERT_TRUE(model->showsSoundSection()); // the current kit names its sounds
    model->chooseSound(3);
    EXPECT_EQ(stored(KeyGroup::enter), (MixVoice{std::nullopt, "enter"}));
    player.clear();
    model->chooseSound(0);
    EXPECT_FALSE(stored(KeyGroup::enter));
    EXPECT_FALSE(model->editorHasVoice());
    EXPECT_TRUE(model->assigned()->rows().empty());
    EXPECT_EQ(player.plays(), (std::vector<std::string>{"gun-pistol/reload.wav"}));
}

TEST_F(GroupEditorTest, ResetRemovesTheVoiceAndShowsTheMainKitWithoutAPreview)
{
    open(KeyGroup::space);
    chooseTab("Retro");
    player.clear();
    model->resetGroup();
    EXPECT_FALSE(stored(KeyGroup::space));
    EXPECT_EQ(model->browsing(), MixSource::mainKit());
    EXPECT_EQ(model->editing(), int(KeyGroup::space));
    EXPECT_TRUE(player.events().size() == 1 && player.events()[0].rfind("load", 0) == 0);
}

TEST_F(GroupEditorTest, TheOpeningTabIsDecidedByTheCatalogueAlone)
{
    start("novelkeys-cream");
    settings->mixLibrary().createMix("Desk");
    settings->mixLibrary().setVoice(MixVoice{"thock-lab", std::nullopt}, "letters", "desk");
    settings->mixLibrary().setVoice(MixVoice{"gun-pistol", "enter"}, "enter", "desk");
    settings->mixLibrary().setVoice(MixVoice{"my-switch", std::nullopt}, "space", "desk");
    settings->mixLibrary().setVoice(MixVoice{std::nullopt, "enter"}, "arrows", "desk");

    struct Case
    {
        KeyGroup group;
        std::vector<std::string> tabs;
        std::vector<std::string> kits;
    };
    const Case cases[] = {
        // Listed under Linear by its own metadata, opened on Yours, which holds only the user kit.
        {KeyGroup::letters, {"Main kit", "Linear", "Retro", "Fun", "*Yours"}, {}},
        {KeyGroup::enter, {"Main kit", "Linear", "Retro", "*Fun", "Yours"}, {"*Pistol", "Shotgun", "Suppressed"}},
        {KeyGroup::arrows, {"*Main kit", "Linear", "Retro", "Fun", "Yours"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.group));
        model->selectGroup(int(c.group));
        EXPECT_EQ(chips(*model->tabs()), c.tabs);
        EXPECT_EQ(chips(*model->kitChips()), c.kits);
    }
    chooseTab("Linear");
    EXPECT_EQ(chips(*model->kitChips()), (std::vector<std::string>{"NovelKeys Cream", "Silk", "Thock Lab", "Velvet"}));

    // A user kit outside every family: its own labels give its sound section.
    model->selectGroup(int(KeyGroup::space));
    EXPECT_FALSE(model->showsKitChips()); // the one kit of Yours
    ASSERT_TRUE(model->showsSoundSection());
    EXPECT_EQ(chips(*model->soundChips()), (std::vector<std::string>{"*Auto", "Thud"}));
}

TEST_F(GroupEditorTest, AVoiceOnAMissingKitShowsTheCurrentKitAndKeepsTheMissingId)
{
    start("gun-pistol");
    settings->mixLibrary().createMix("Desk");
    settings->mixLibrary().setVoice(MixVoice{"gone-kit", std::nullopt}, "enter", "desk");
    model->selectGroup(int(KeyGroup::enter));
    EXPECT_EQ(chips(*model->tabs()), (std::vector<std::string>{"Main kit", "Linear", "Retro", "Fun", "*Yours"}));
    EXPECT_EQ(model->editorVoiceText(), QStringLiteral("Pistol"));
    ASSERT_TRUE(model->showsSoundSection());
    player.clear();
    model->chooseSound(3);
    EXPECT_EQ(stored(KeyGroup::enter), (MixVoice{"gone-kit", "enter"}));
    EXPECT_EQ(player.plays(), (std::vector<std::string>{"gun-pistol/reload.wav"}));
}

TEST_F(GroupEditorTest, WithPreviewsOffChoicesAreStoredSilently)
{
    settings->preferences().setSwitchPreviewDisabled(true);
    open(KeyGroup::space);
    chooseTab("Retro");
    chooseTab("Fun");
    chooseKit("Pistol");
    model->chooseSound(2);
    EXPECT_EQ(stored(KeyGroup::space), (MixVoice{"gun-pistol", "space"}));
    EXPECT_TRUE(player.plays().empty());
}
