#include "core/audio/UserKitWriter.h"
#include "core/audio/SynthEngine.h"
#include "core/model/SoundpackConfig.h"
#include "core/model/SoundpackStore.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <sndfile.h>

namespace {
const SynthParams kDesign{150.0f, 0.9f, 45.0f, 5200.0f, false};
const SynthParams kOtherDesign{420.0f, 1.2f, 30.0f, 9000.0f, true};

struct Wav
{
    SF_INFO info{};
    std::vector<short> frames;
};

Wav readWav(const QString& path)
{
    Wav wav;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &wav.info);
    if (!file)
        return wav;
    wav.frames.resize(size_t(wav.info.frames));
    sf_readf_short(file, wav.frames.data(), wav.info.frames);
    sf_close(file);
    return wav;
}

std::vector<short> expectedPcm(const UserKitWriter::SoundFile& file)
{
    std::vector<short> pcm;
    for (float s : SynthEngine::render(file.params, file.seed, file.release))
        pcm.push_back(short(std::lrintf(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return pcm;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file of a kit folder, relative name to bytes.
std::map<QString, QByteArray> snapshot(const QString& folder)
{
    std::map<QString, QByteArray> files;
    files[QStringLiteral("config.json")] = readAll(folder + QStringLiteral("/config.json"));
    for (const QString& name : QDir(folder + QStringLiteral("/sounds")).entryList(QDir::Files))
        files[QStringLiteral("sounds/") + name] = readAll(folder + QStringLiteral("/sounds/") + name);
    return files;
}

QStringList entriesWithHidden(const QString& root)
{
    return QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

class UserKitWriterTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString root() const { return dir.path() + QStringLiteral("/Soundpacks"); }
};
} // namespace

TEST_F(UserKitWriterTest, WritesAWholeKitThatTheStoreLoads)
{
    QString error;
    const QString folder = UserKitWriter(root()).writeDesign(QStringLiteral("My Switch"), kDesign, &error);
    ASSERT_EQ(folder, root() + QStringLiteral("/custom-my-switch")) << error.toStdString();
    EXPECT_EQ(entriesWithHidden(root()), QStringList{QStringLiteral("custom-my-switch")});
    // Written through a private temporary folder, the kit still gets an ordinary folder's mode.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0777 & ~mask);

    auto config = SoundpackConfig::decode(readAll(folder + QStringLiteral("/config.json")), &error);
    ASSERT_TRUE(config) << error.toStdString();
    EXPECT_EQ(config->id, "custom-my-switch");
    EXPECT_EQ(config->metadata.name, QStringLiteral("My Switch"));
    EXPECT_EQ(config->metadata.brand, QStringLiteral("Custom"));
    EXPECT_EQ(config->metadata.author, QStringLiteral("Made in Sonvyl"));
    EXPECT_TRUE(config->metadata.supportsKeyUp);
    EXPECT_EQ(config->metadata.category, "keyboard");
    EXPECT_FALSE(config->metadata.family);
    EXPECT_FALSE(config->metadata.keys);
    EXPECT_EQ(config->license.type, QStringLiteral("user-created"));
    EXPECT_TRUE(config->license.url.isEmpty());
    ASSERT_EQ(config->sounds.size(), 5u);

    // Each file named in config.json is on disk as 16-bit mono 48 kHz PCM holding its render.
    const auto files = UserKitWriter::designFiles(kDesign);
    ASSERT_EQ(files.size(), 35u);
    std::map<std::string, const UserKitWriter::SoundFile*> byName;
    for (const auto& file : files)
        byName[file.name.toStdString()] = &file;
    size_t listed = 0;
    for (const auto& [key, sound] : config->sounds) {
        ASSERT_EQ(sound.down.size(), 4u) << key;
        ASSERT_EQ(sound.up.size(), 3u) << key;
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(sound.down[i], key + "_down_" + std::to_string(i) + ".wav");
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(sound.up[i], key + "_up_" + std::to_string(i) + ".wav");
        for (const auto* names : {&sound.down, &sound.up}) {
            for (const std::string& name : *names) {
                ++listed;
                ASSERT_TRUE(byName.count(name)) << name;
                const Wav wav = readWav(folder + QStringLiteral("/sounds/") + QString::fromStdString(name));
                EXPECT_EQ(wav.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16) << name;
                EXPECT_EQ(wav.info.samplerate, 48000) << name;
                EXPECT_EQ(wav.info.channels, 1) << name;
                EXPECT_EQ(wav.frames, expectedPcm(*byName[name])) << name;
            }
        }
    }
    EXPECT_EQ(listed, 35u);
    EXPECT_EQ(QDir(folder + QStringLiteral("/sounds")).entryList(QDir::Files).size(), 35);

    const auto loaded = SoundpackStore::loadPacks(root(), true);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->id(), "custom-my-switch");
}

TEST_F(UserKitWriterTest, FilesTakeFixedSeedsInWritingOrder)
{
    const auto files = UserKitWriter::designFiles(kDesign);
    ASSERT_EQ(files.size(), 35u);
    EXPECT_EQ(files.front().name, QStringLiteral("alpha_down_0.wav"));
    EXPECT_EQ(files.front().seed, 24301u);
    EXPECT_EQ(files[20].name, QStringLiteral("enter_up_2.wav"));
    EXPECT_EQ(files[20].seed, 26321u);
    EXPECT_TRUE(files[20].release);
    EXPECT_EQ(files.back().name, QStringLiteral("space_up_2.wav"));
    EXPECT_EQ(files.back().seed, 27735u);

    struct Variant
    {
        const char* file;
        SynthParams params;
    } variants[] = {
        {"alpha_down_3.wav", kDesign},
        {"backspace_up_0.wav", {150.0f * 0.9f, 0.9f, 45.0f, 5200.0f, false}},
        {"enter_down_1.wav", {150.0f * 0.8f, 0.9f, 45.0f * 1.33f, 5200.0f, false}},
        {"modifier_down_0.wav", {150.0f * 1.1f, 0.9f * 0.7f, 45.0f * 0.78f, 5200.0f, false}},
        {"space_up_1.wav", {150.0f * 0.63f, 0.9f, 45.0f * 1.55f, 5200.0f, false}},
    };
    for (const Variant& v : variants) {
        auto it =
            std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.name == QLatin1String(v.file); });
        ASSERT_NE(it, files.end()) << v.file;
        EXPECT_EQ(it->params, v.params) << v.file;
    }

    // Writing the same design again gives the same bytes.
    QString error;
    const QString folder = UserKitWriter(root()).writeDesign(QStringLiteral("Twice"), kDesign, &error);
    ASSERT_FALSE(folder.isEmpty()) << error.toStdString();
    const auto first = snapshot(folder);
    ASSERT_EQ(UserKitWriter(root()).writeDesign(QStringLiteral("Twice"), kDesign, &error), folder);
    EXPECT_EQ(snapshot(folder), first);
}

TEST_F(UserKitWriterTest, NamesThatSlugAlikeReplaceOneKit)
{
    struct Case
    {
        const char* name;
        const char* folder;
        const SynthParams& params;
    } cases[] = {
        {"My Switch", "custom-my-switch", kDesign},
        {"my-switch!", "custom-my-switch", kOtherDesign},
        {"!!!", "custom-", kDesign},
    };
    UserKitWriter writer(root());
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(writer.writeDesign(QString::fromUtf8(c.name), c.params, &error),
                  root() + QLatin1Char('/') + QLatin1String(c.folder))
            << c.name << error.toStdString();
    }
    EXPECT_EQ(entriesWithHidden(root()), (QStringList{QStringLiteral("custom-"), QStringLiteral("custom-my-switch")}));

    // Only the second design is left in the replaced kit.
    const QString folder = root() + QStringLiteral("/custom-my-switch");
    auto config = SoundpackConfig::decode(readAll(folder + QStringLiteral("/config.json")));
    ASSERT_TRUE(config);
    EXPECT_EQ(config->metadata.name, QStringLiteral("my-switch!"));
    const auto files = UserKitWriter::designFiles(kOtherDesign);
    EXPECT_EQ(readWav(folder + QStringLiteral("/sounds/space_down_2.wav")).frames, expectedPcm(files[30]));
}

TEST_F(UserKitWriterTest, AFailedSaveLeavesTheEarlierKitWhole)
{
    QString error;
    const QString folder = UserKitWriter(root()).writeDesign(QStringLiteral("Keeper"), kDesign, &error);
    ASSERT_FALSE(folder.isEmpty()) << error.toStdString();
    const auto before = snapshot(folder);
    ASSERT_EQ(before.size(), 36u);

    // The disk fills up at the tenth file.
    int calls = 0;
    UserKitWriter failing(root(), [&](const std::vector<float>& samples, const QString& path, QString* e) {
        if (++calls == 10) {
            *e = QStringLiteral("The file \u201cbackspace_down_2.wav\u201d could not be written (No space left).");
            return false;
        }
        return SynthEngine::writeWAV(samples, path, e);
    });
    error.clear();
    EXPECT_TRUE(failing.writeDesign(QStringLiteral("Keeper"), kOtherDesign, &error).isEmpty());
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(error, QStringLiteral("The file \u201cbackspace_down_2.wav\u201d could not be written (No space left)."));
    EXPECT_EQ(snapshot(folder), before);
    // Nothing half-written is left beside it.
    EXPECT_EQ(entriesWithHidden(root()), QStringList{QStringLiteral("custom-keeper")});
}

TEST_F(UserKitWriterTest, AnEmptySoundIsAnErrorNotASkippedFile)
{
    const QString path = dir.path() + QStringLiteral("/empty.wav");
    QString error;
    EXPECT_FALSE(SynthEngine::writeWAV({}, path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));

    // A decay that renders nothing fails the save instead of naming missing files.
    error.clear();
    EXPECT_TRUE(UserKitWriter(root())
                    .writeDesign(QStringLiteral("Mute"), SynthParams{150.0f, 0.9f, 0.0f, 5200.0f, false}, &error)
                    .isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("alpha_down_0.wav"))) << error.toStdString();
    EXPECT_TRUE(entriesWithHidden(root()).isEmpty());

    // A file that cannot be created reports why.
    error.clear();
    EXPECT_FALSE(SynthEngine::writeWAV({0.5f}, dir.path() + QStringLiteral("/missing/x.wav"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("x.wav"))) << error.toStdString();
}

namespace {
QStringList g_messages;

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages.append(message);
}
} // namespace

// The kits laid into the build tree by the generator in src/Soundpacks.
TEST(ShippedKits, LoadWholeWithoutASkippedKit)
{
    // ctest may not pass SONVYL_BUILD_DIR through; the test binary then finds them as the program
    // does, beside its own folder in the build tree.
    const QString buildDir = qEnvironmentVariable("SONVYL_BUILD_DIR");
    const QString root =
        buildDir.isEmpty() ? Paths::appPacksDirectory() : buildDir + QStringLiteral("/share/sonvyl/Soundpacks");
    ASSERT_TRUE(QDir(root).exists()) << root.toStdString();

    g_messages.clear();
    QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    const auto packs = SoundpackStore::loadPacks(root, false);
    qInstallMessageHandler(previous);
    for (const QString& message : g_messages)
        ADD_FAILURE() << message.toStdString();

    ASSERT_EQ(packs.size(), 5u);
    size_t mouseKits = 0;
    for (const SoundpackPtr& pack : packs) {
        SCOPED_TRACE(pack->id());
        EXPECT_FALSE(pack->config.id.starts_with("custom-"));
        EXPECT_TRUE(pack->config.metadata.supportsKeyUp);
        ASSERT_TRUE(pack->config.metadata.blurb);
        EXPECT_TRUE(pack->config.metadata.blurb->startsWith(QStringLiteral("Synthesised")));
        if (pack->isMousePack()) {
            ++mouseKits;
            EXPECT_TRUE(pack->sound("left") && pack->sound("right"));
        }
        for (const std::string& name : pack->allSoundFiles()) {
            const Wav wav = readWav(QString::fromStdString(pack->soundsDirectory() + "/" + name));
            EXPECT_EQ(wav.info.samplerate, 48000) << name;
            EXPECT_GT(wav.frames.size(), 0u) << name;
        }
    }
    EXPECT_EQ(mouseKits, 1u);
}
