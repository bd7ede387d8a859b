#include "core/audio/UserKitWriter.h"

#include "core/audio/SynthEngine.h"
#include "core/model/Slug.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <filesystem>
#include <system_error>

namespace {
// Read from /proc rather than by umask(2), which would change it for every thread for a moment.
mode_t processUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask);
            }
        }
    }
    return 022;
}

namespace fs = std::filesystem;

struct Variant
{
    const char* key;
    float body;
    float click;
    float decay;
};

// In ascending order of the sound key: the files are written, and seeded, in this order.
constexpr Variant kVariants[] = {
    {"alpha", 1.0f, 1.0f, 1.0f},     {"backspace", 0.9f, 1.0f, 1.0f}, {"enter", 0.8f, 1.0f, 1.33f},
    {"modifier", 1.1f, 0.7f, 0.78f}, {"space", 0.63f, 1.0f, 1.55f},
};
constexpr int kPresses = 4;
constexpr int kReleases = 3;
constexpr uint64_t kFirstSeed = 24301;
constexpr uint64_t kSeedStep = 101;

QString soundFileName(const char* key, bool release, int index)
{
    return QStringLiteral("%1_%2_%3.wav")
        .arg(QLatin1String(key), release ? QStringLiteral("up") : QStringLiteral("down"))
        .arg(index);
}

fs::path toPath(const QString& path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

QString describe(const std::error_code& code)
{
    return QString::fromStdString(code.message());
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}
} // namespace

UserKitWriter::UserKitWriter(QString rootDirectory, WavWriter wavWriter)
    : m_root(std::move(rootDirectory)), m_wavWriter(wavWriter ? std::move(wavWriter) : WavWriter(SynthEngine::writeWAV))
{}

QString UserKitWriter::writeDesign(const QString& name, const SynthParams& params, QString* error) const
{
    const QJsonObject config = designConfig(name);
    return writeKit(config.value(QStringLiteral("id")).toString(), config, designFiles(params), error);
}

QJsonObject UserKitWriter::designConfig(const QString& name)
{
    QJsonObject sounds;
    for (const Variant& variant : kVariants) {
        QJsonArray down;
        QJsonArray up;
        for (int i = 0; i < kPresses; ++i)
            down.append(soundFileName(variant.key, false, i));
        for (int i = 0; i < kReleases; ++i)
            up.append(soundFileName(variant.key, true, i));
        sounds.insert(QLatin1String(variant.key),
                      QJsonObject{{QStringLiteral("down"), down}, {QStringLiteral("up"), up}});
    }
    // No family, blurb, keys or labels: a designed kit is listed among the user's own and covers every key.
    const QJsonObject metadata{
        {QStringLiteral("name"), name},
        {QStringLiteral("brand"), QStringLiteral("Custom")},
        {QStringLiteral("author"), QStringLiteral("Made in Sonvyl")},
        {QStringLiteral("category"), QStringLiteral("keyboard")},
        {QStringLiteral("supportsKeyUp"), true},
    };
    const QJsonObject license{{QStringLiteral("type"), QStringLiteral("user-created")},
                              {QStringLiteral("url"), QString()}};
    return QJsonObject{
        {QStringLiteral("id"), QStringLiteral("custom-") + Slug::make(name)},
        {QStringLiteral("metadata"), metadata},
        {QStringLiteral("license"), license},
        {QStringLiteral("sounds"), sounds},
    };
}

std::vector<UserKitWriter::SoundFile> UserKitWriter::designFiles(const SynthParams& params)
{
    std::vector<SoundFile> files;
    uint64_t seed = kFirstSeed;
    for (const Variant& variant : kVariants) {
        SynthParams derived = params;
        derived.bodyHz = params.bodyHz * variant.body;
        derived.click = params.click * variant.click;
        derived.decayMs = params.decayMs * variant.decay;
        for (int i = 0; i < kPresses; ++i, seed += kSeedStep)
            files.push_back({soundFileName(variant.key, false, i), derived, seed, false});
        for (int i = 0; i < kReleases; ++i, seed += kSeedStep)
            files.push_back({soundFileName(variant.key, true, i), derived, seed, true});
    }
    return files;
}

QString UserKitWriter::writeKit(const QString& folderName, const QJsonObject& config,
                                const std::vector<SoundFile>& files, QString* error) const
{
    if (!QDir().mkpath(m_root)) {
        setError(error, QStringLiteral("The kit folder \u201c%1\u201d could not be created.").arg(m_root));
        return {};
    }
    // Hidden, so the kit store skips it while it is incomplete or if we are interrupted.
    QTemporaryDir staged(m_root + QStringLiteral("/.") + folderName + QStringLiteral("-XXXXXX"));
    if (!staged.isValid()) {
        setError(error, QStringLiteral("A folder for the new kit could not be created in \u201c%1\u201d (%2).")
                            .arg(m_root, staged.errorString()));
        return {};
    }
    // A temporary folder is private (0700); the kit gets the mode any folder of the user gets.
    ::chmod(QFile::encodeName(staged.path()).constData(), 0777 & ~processUmask());
    if (!fill(staged.path(), config, files, error))
        return {};
    const QString target = m_root + QLatin1Char('/') + folderName;
    if (!swapIn(staged.path(), target, error))
        return {};
    return target;
}

bool UserKitWriter::fill(const QString& folder, const QJsonObject& config, const std::vector<SoundFile>& files,
                         QString* error) const
{
    const QString sounds = folder + QStringLiteral("/sounds");
    if (!QDir().mkpath(sounds)) {
        setError(error, QStringLiteral("The folder \u201csounds\u201d could not be created."));
        return false;
    }
    for (const SoundFile& file : files) {
        const std::vector<float> samples = SynthEngine::render(file.params, file.seed, file.release);
        if (!m_wavWriter(samples, sounds + QLatin1Char('/') + file.name, error))
            return false;
    }

    QFile json(folder + QStringLiteral("/config.json"));
    const QByteArray bytes = QJsonDocument(config).toJson(QJsonDocument::Indented);
    if (!json.open(QIODevice::WriteOnly) || json.write(bytes) != bytes.size() || !json.flush()) {
        setError(error,
                 QStringLiteral("The file \u201cconfig.json\u201d could not be written (%1).").arg(json.errorString()));
        return false;
    }
    json.close();
    return true;
}

bool UserKitWriter::swapIn(const QString& staged, const QString& target, QString* error) const
{
    const fs::path from = toPath(staged);
    const fs::path to = toPath(target);
    std::error_code code;
    const bool hadKit = fs::exists(fs::symlink_status(to, code));
    // The staged folder's name is unique, so this name is free too.
    const fs::path aside = toPath(staged + QStringLiteral("-old"));
    if (hadKit) {
        fs::rename(to, aside, code);
        if (code) {
            setError(error, QStringLiteral("The earlier kit could not be replaced (%1).").arg(describe(code)));
            return false;
        }
    }
    fs::rename(from, to, code);
    if (code) {
        const QString reason = describe(code);
        if (hadKit)
            fs::rename(aside, to, code);
        setError(error, QStringLiteral("The new kit could not be put in place (%1).").arg(reason));
        return false;
    }
    // remove_all takes a symbolic link away without following it. A leftover hidden folder is
    // skipped by the kit store, so a failure here loses nothing.
    if (hadKit)
        fs::remove_all(aside, code);
    return true;
}
