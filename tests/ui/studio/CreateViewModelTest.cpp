#include "ui/KitPageFixture.h"

#include "core/audio/SynthEngine.h"
#include "core/audio/UserKitWriter.h"
#include "core/engine/BoundedRandom.h"
#include "support/doubles/ScriptedRandomSource.h"
#include "ui/studio/CreateViewModel.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QSignalSpy>

#include <limits>
#include <map>

namespace {

const QString kSaved = QStringLiteral("Saved and selected. Type anywhere to hear it.");

class CreateViewModelTest : public KitPageFixture
{
protected:
    void SetUp() override
    {
        KitPageFixture::SetUp();
        addKit("cream", "novelkeys-cream", "Cream");
    }

    std::unique_ptr<CreateViewModel> makeModel(CreateViewModel::KitWriter writer = {})
    {
        if (!writer)
            return std::make_unique<CreateViewModel>(*services, previewPlayer,
                                                     [this](const QString& n, const SynthParams& p, QString* e) {
                                                         return UserKitWriter(userRoot()).writeDesign(n, p, e);
                                                     });
        return std::make_unique<CreateViewModel>(*services, previewPlayer, std::move(writer));
    }

    // Every file under the user kit folder with a digest of its bytes.
    std::map<QString, QByteArray> userFiles() const
    {
        std::map<QString, QByteArray> files;
        QDirIterator it(userRoot(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            files[QDir(userRoot()).relativeFilePath(path)] =
                QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
        }
        return files;
    }

    RecordingSamplePlayer previewPlayer;
};

TEST_F(CreateViewModelTest, EachPreviewIsAFreshTakeWithANewSeedAndNoKitTuning)
{
    start("novelkeys-cream");
    settings->kitTunings().setTuning({1.3f, 0.4f, 0.0f, 0.0f}, "novelkeys-cream");
    defaults.clearWrites();
    auto model = makeModel();
    const uint64_t words[] = {0, 0x1234'5678'9ABC'DEF0ull, std::numeric_limits<uint64_t>::max()};
    ScriptedRandomSource twin;
    for (uint64_t w : words) {
        random.push(w);
        twin.push(w);
    }

    model->preview();
    model->preview();
    const auto plays = previewPlayer.plays();
    ASSERT_EQ(plays.size(), 2u);
    for (size_t i = 0; i < plays.size(); ++i) {
        const uint64_t seed = randomIndex(std::numeric_limits<uint64_t>::max(), twin) + 1;
        EXPECT_NE(seed, 0u);
        EXPECT_EQ(plays[i].kind, RecordingSamplePlayer::Play::Preview);
        EXPECT_EQ(plays[i].rate, 1.0f);
        ASSERT_TRUE(plays[i].buffer);
        EXPECT_EQ(plays[i].buffer->samples, SynthEngine::render(CreateViewModel::kInitialParams, seed, false));
    }
    EXPECT_NE(plays[0].buffer->samples, plays[1].buffer->samples);
    // Nothing else hears of it.
    EXPECT_TRUE(player.plays().empty());
    EXPECT_TRUE(defaults.writes().empty());
}

TEST_F(CreateViewModelTest, KnobsStartAtTheirDefaultsAndStayInRange)
{
    start();
    auto model = makeModel();
    for (const StudioKnob& knob : CreateViewModel::kKnobs)
        EXPECT_EQ(model->property(knob.key).toFloat(), knob.defaultValue) << knob.key;
    model->setBodyHz(10.0f);
    model->setToneHz(20000.0f);
    model->setClick(std::nanf(""));
    EXPECT_EQ(model->params(), (SynthParams{90.0f, 0.9f, 45.0f, 9000.0f, false}));

    // Shown anew, the page starts over: the initial switch, its name and no status.
    model->setName("Other");
    model->save();
    ASSERT_TRUE(model->hasStatus());
    model->begin();
    EXPECT_EQ(model->params(), CreateViewModel::kInitialParams);
    EXPECT_EQ(model->name(), "My Switch");
    EXPECT_FALSE(model->hasStatus());
}

TEST_F(CreateViewModelTest, SavingWritesTheKitMakesItCurrentWithoutTheDemoAndSaysSo)
{
    start("novelkeys-cream");
    auto model = makeModel();
    model->setClicky(true);
    model->save();
    EXPECT_EQ(model->status(), kSaved);
    EXPECT_EQ(currentKit(), "custom-my-switch");
    EXPECT_EQ(settings->preferences().selectedPackId(), "custom-my-switch");
    ASSERT_EQ(player.sampleLoads().size(), 1u);
    demoQueue.advance(1.0);
    EXPECT_TRUE(player.plays().empty());

    // Again under the same name: the folder is replaced, the store lists the kit once.
    model->setBodyHz(200.0f);
    model->save();
    int count = 0;
    for (const SoundpackPtr& kit : packStore->keyboardPacks())
        count += kit->id() == "custom-my-switch";
    EXPECT_EQ(count, 1);
    EXPECT_EQ(model->status(), kSaved);

    // The report is of the name saved: editing the name, clearing it too, takes it away.
    model->setName(QString());
    EXPECT_TRUE(model->status().isEmpty());
}

TEST_F(CreateViewModelTest, NamesBecomeSlugsInsideTheUserKitFolderAndBlankNamesCannotSave)
{
    start();
    auto model = makeModel();
    const struct
    {
        QString name;
        QString id;
    } cases[] = {
        {"  Deep Thock!  ", "custom-deep-thock"},
        {"\tSoft Linear (2)", "custom-soft-linear-2"},
        {"!!!", "custom-"},
        {"<b>Bold</b> & <i>co</i>", "custom-b-bold-b-i-co-i"},
        {"Thock \U0001F3B9 ../../etc", "custom-thock-etc"},
        {QString(200, 'x'), "custom-" + QString(200, 'x')},
    };
    for (const auto& c : cases) {
        model->setName(c.name);
        EXPECT_TRUE(model->canSave());
        model->save();
        EXPECT_EQ(model->status(), kSaved) << c.name.toStdString();
        EXPECT_EQ(currentKit(), c.id.toStdString());
        // The name is kept as typed (without the trimmed blanks), to be shown as plain text.
        EXPECT_EQ(engine->currentPack()->config.metadata.name, model->trimmedName());
        EXPECT_TRUE(QFile::exists(userRoot() + "/" + c.id + "/config.json"));
    }
    // Nothing was written beside the user kit folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"app", "user"}));

    QSignalSpy statuses(model.get(), &CreateViewModel::statusChanged);
    for (const char* blank : {"", "   ", " \t "}) {
        model->setName(blank);
        EXPECT_FALSE(model->canSave());
        model->save();
    }
    // The first blank name takes the last save's report away; saving a blank name says nothing.
    EXPECT_EQ(statuses.count(), 1);
    EXPECT_TRUE(model->status().isEmpty());
}

TEST_F(CreateViewModelTest, AFailedSaveKeepsTheEarlierKitWholeAndTheMainKitAsItWas)
{
    start("novelkeys-cream");
    makeModel()->save();
    selection->choose(packStore->packWithId("novelkeys-cream"));
    const auto before = userFiles();
    ASSERT_EQ(before.size(), 36u);
    player.clear();

    // The disk fills up half way through the new files.
    int written = 0;
    auto failing = [&](const std::vector<float>& samples, const QString& path, QString* error) {
        if (++written == 10) {
            *error = QStringLiteral("No space left on device");
            return false;
        }
        return SynthEngine::writeWAV(samples, path, error);
    };
    auto model = makeModel([&](const QString& n, const SynthParams& p, QString* e) {
        return UserKitWriter(userRoot(), failing).writeDesign(n, p, e);
    });
    model->setBodyHz(100.0f);
    model->save();
    EXPECT_EQ(model->status(), "Could not save: No space left on device");
    EXPECT_EQ(userFiles(), before);
    EXPECT_EQ(currentKit(), "novelkeys-cream");
    EXPECT_EQ(settings->preferences().selectedPackId(), "novelkeys-cream");
    EXPECT_TRUE(player.sampleLoads().empty());

    // A folder that cannot be made at all, and a name too long for the file system.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    auto unwritable = makeModel([&](const QString& n, const SynthParams& p, QString* e) {
        return UserKitWriter(blocker.fileName() + "/kits").writeDesign(n, p, e);
    });
    unwritable->save();
    EXPECT_TRUE(unwritable->status().startsWith("Could not save: The kit folder"))
        << unwritable->status().toStdString();
    model->setName(QString(300, 'y'));
    model->save();
    EXPECT_TRUE(model->status().startsWith("Could not save: ")) << model->status().toStdString();
    EXPECT_GT(model->status().size(), 16);
    EXPECT_EQ(userFiles(), before);
    EXPECT_EQ(currentKit(), "novelkeys-cream");
}

TEST_F(CreateViewModelTest, AKitThatCannotBeSelectedIsNotReportedAsSelected)
{
    // An installed kit already answers to the id, so resolving finds that one, not the saved one.
    addKit("shadow", "custom-my-switch", "Installed");
    start("novelkeys-cream");
    auto model = makeModel();
    model->save();
    EXPECT_EQ(model->status(),
              "Saved as \u201Ccustom-my-switch\u201D, but it could not be selected, so your main kit is unchanged.");
    EXPECT_EQ(currentKit(), "novelkeys-cream");
    EXPECT_EQ(settings->preferences().selectedPackId(), "novelkeys-cream");
    EXPECT_TRUE(player.sampleLoads().empty());
    EXPECT_TRUE(QFile::exists(userRoot() + "/custom-my-switch/config.json"));
}

} // namespace
