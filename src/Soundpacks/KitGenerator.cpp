// Lays the kits Sonvyl ships into the folder given on the command line. Every sound is made by
// our own synthesiser at build time, so the source tree holds no audio files.

#include "core/audio/UserKitWriter.h"
#include "core/model/KitCatalog.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {
struct KeyboardKit
{
    const char* id;
    const char* name;
    const char* family;
    const char* blurb;
    SynthParams params;
};

// Distinct characters: low and rounded, firm and poppy, bright with a tick, heavy and metallic.
// Each goes by the catalogue id whose family and character it matches, so the catalogue's rules
// (family, blurb, order, the first mix's starter) apply to it; the ids they had before are
// KitCatalog::formerShippedIds.
const KeyboardKit kKeyboardKits[] = {
    {"velvet",
     "Sonvyl Linear",
     "linear",
     "Synthesised linear: a low, rounded thock with a soft edge",
     {118.0f, 0.45f, 42.0f, 3400.0f, false}},
    {"drop-holy-panda",
     "Sonvyl Tactile",
     "tactile",
     "Synthesised tactile: a firm, poppy press with a short tail",
     {178.0f, 1.0f, 30.0f, 6200.0f, false}},
    {"crisp-click",
     "Sonvyl Clicky",
     "clicky",
     "Synthesised clicky: a bright, tight strike with a high tick",
     {245.0f, 1.1f, 22.0f, 9800.0f, true}},
    {"ibm-buckling-spring",
     "Sonvyl Typewriter",
     "retro",
     "Synthesised typewriter: a heavy, metallic strike and a sharp clack",
     {92.0f, 1.5f, 64.0f, 7600.0f, true}},
};

const SynthParams kLeftButton{520.0f, 1.0f, 9.0f, 9000.0f, false};
const SynthParams kRightButton{470.0f, 0.9f, 10.0f, 8200.0f, false};

QJsonObject license()
{
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("CC0-1.0")},
                       {QStringLiteral("url"), QStringLiteral("https://creativecommons.org/publicdomain/zero/1.0/")}};
}

QJsonObject metadata(const char* name, const char* category, const char* family, const char* blurb)
{
    return QJsonObject{
        {QStringLiteral("name"), QString::fromUtf8(name)},
        {QStringLiteral("brand"), QStringLiteral("Sonvyl")},
        {QStringLiteral("author"), QStringLiteral("Sonvyl")},
        {QStringLiteral("category"), QString::fromUtf8(category)},
        {QStringLiteral("family"), QString::fromUtf8(family)},
        {QStringLiteral("blurb"), QString::fromUtf8(blurb)},
        {QStringLiteral("supportsKeyUp"), true},
    };
}

bool writeKeyboardKit(const UserKitWriter& writer, const KeyboardKit& kit, QString* error)
{
    // The same five sound keys, variants and file names as a kit designed in the Studio.
    QJsonObject config = UserKitWriter::designConfig(QString::fromUtf8(kit.name));
    config.insert(QStringLiteral("id"), QString::fromUtf8(kit.id));
    config.insert(QStringLiteral("metadata"), metadata(kit.name, "keyboard", kit.family, kit.blurb));
    config.insert(QStringLiteral("license"), license());
    // The kit names its sounds, so the Studio lets each part of the board pick one by its role.
    QJsonObject labels;
    for (const QString& key : config.value(QStringLiteral("sounds")).toObject().keys())
        labels.insert(key, KitCatalog::roleLabel("", key.toStdString()));
    config.insert(QStringLiteral("labels"), labels);
    return !writer.writeKit(QString::fromUtf8(kit.id), config, UserKitWriter::designFiles(kit.params), error).isEmpty();
}

bool writeMouseKit(const UserKitWriter& writer, QString* error)
{
    std::vector<UserKitWriter::SoundFile> files;
    QJsonObject sounds;
    uint64_t seed = 0xC11C;
    for (const auto& [key, params] : {std::pair{"left", kLeftButton}, std::pair{"right", kRightButton}}) {
        QJsonArray down;
        QJsonArray up;
        for (int i = 0; i < 4; ++i, ++seed) {
            const QString name = QStringLiteral("%1_down_%2.wav").arg(QLatin1String(key)).arg(i);
            files.push_back({name, params, seed, false});
            down.append(name);
        }
        for (int i = 0; i < 3; ++i, ++seed) {
            const QString name = QStringLiteral("%1_up_%2.wav").arg(QLatin1String(key)).arg(i);
            files.push_back({name, params, seed, true});
            up.append(name);
        }
        sounds.insert(QLatin1String(key), QJsonObject{{QStringLiteral("down"), down}, {QStringLiteral("up"), up}});
    }
    const QJsonObject config{
        {QStringLiteral("id"), QStringLiteral("sonvyl-mouse")},
        {QStringLiteral("metadata"),
         metadata("Sonvyl Mouse", "mouse", "mouse", "Synthesised mouse switch: a short, crisp click, left and right")},
        {QStringLiteral("license"), license()},
        {QStringLiteral("sounds"), sounds},
    };
    return !writer.writeKit(QStringLiteral("sonvyl-mouse"), config, files, error).isEmpty();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <Soundpacks folder>\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    // Start clean so that a kit dropped from the list does not linger in the build tree.
    std::error_code ignored;
    std::filesystem::remove_all(argv[1], ignored);

    UserKitWriter writer(root);
    QString error;
    for (const KeyboardKit& kit : kKeyboardKits) {
        if (!writeKeyboardKit(writer, kit, &error)) {
            std::fprintf(stderr, "could not write kit %s: %s\n", kit.id, qPrintable(error));
            return 1;
        }
    }
    if (!writeMouseKit(writer, &error)) {
        std::fprintf(stderr, "could not write kit sonvyl-mouse: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
