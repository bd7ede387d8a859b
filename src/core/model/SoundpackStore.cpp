#include "core/model/SoundpackStore.h"

#include "platform/KitFilePath.h"
#include "platform/Log.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <system_error>
#include <unordered_map>

namespace fs = std::filesystem;

SoundpackStore::Packs::Packs(std::vector<SoundpackPtr> packs) : m_all(std::move(packs))
{
    for (std::size_t i = 0; i < m_all.size(); ++i) {
        const SoundpackPtr& pack = m_all[i];
        m_firstById.try_emplace(pack->id(), i);
        if (pack->isMousePack()) {
            m_firstMouseById.try_emplace(pack->id(), m_mouse.size());
            m_mouse.push_back(pack);
        } else {
            m_keyboard.push_back(pack);
        }
    }
}

SoundpackPtr SoundpackStore::Packs::packWithId(std::string_view id) const
{
    auto it = m_firstById.find(id);
    return it == m_firstById.end() ? nullptr : m_all[it->second];
}

SoundpackPtr SoundpackStore::Packs::mousePackWithId(std::optional<std::string_view> id) const
{
    if (!id)
        return nullptr;
    auto it = m_firstMouseById.find(*id);
    return it == m_firstMouseById.end() ? nullptr : m_mouse[it->second];
}

SoundpackPtr SoundpackStore::Packs::resolvePack(std::optional<std::string_view> id) const
{
    if (id) {
        if (SoundpackPtr pack = packWithId(*id))
            return pack;
    }
    return m_keyboard.empty() ? nullptr : m_keyboard.front();
}

SoundpackStore::SoundpackStore(QObject* parent)
    : SoundpackStore(Paths::appPacksDirectory(), Paths::userPacksDirectory(), parent)
{}

SoundpackStore::SoundpackStore(QString appRoot, QString userRoot, QObject* parent)
    : QObject(parent), m_appRoot(std::move(appRoot)), m_userRoot(std::move(userRoot))
{}

QString SoundpackStore::userPacksDirectory()
{
    QString dir = Paths::userPacksDirectory();
    // A failure is ignored: the folder may exist already, and a missing one just holds no kits.
    QDir().mkpath(dir);
    return dir;
}

void SoundpackStore::reload()
{
    // Built aside and published whole: the key-events queue may be looking kits up meanwhile.
    std::vector<SoundpackPtr> packs = loadPacks(m_appRoot, false);
    QDir().mkpath(m_userRoot);
    std::vector<SoundpackPtr> user = loadPacks(m_userRoot, true);
    packs.insert(packs.end(), std::make_move_iterator(user.begin()), std::make_move_iterator(user.end()));
    // One kit per id, the first found, as every lookup resolves it: a second one could be listed
    // and picked but never heard.
    std::unordered_map<std::string_view, const Soundpack*> seen;
    std::vector<SoundpackPtr> unique;
    unique.reserve(packs.size());
    for (SoundpackPtr& pack : packs) {
        auto [first, added] = seen.try_emplace(pack->id(), pack.get());
        if (!added) {
            qCCritical(lcSoundpacks, "skipping pack at %s: its id \"%s\" is taken by the pack at %s",
                       pack->directory.c_str(), pack->id().c_str(), first->second->directory.c_str());
            continue;
        }
        unique.push_back(std::move(pack));
    }
    m_packs.store(Packs(std::move(unique)));
    emit packsChanged();
}

namespace {
std::optional<QByteArray> readConfig(const fs::path& kitDirectory, QString* error)
{
    // Only a regular file really inside the kit is read: a FIFO or device placed in a downloaded
    // kit would block start-up on the main thread, a link could point anywhere.
    std::string reason;
    std::optional<std::string> file = KitFilePath::resolveInside(kitDirectory.string(), "config.json", &reason);
    if (!file) {
        if (reason == "no such file")
            *error = QStringLiteral("no config.json");
        else if (reason == "not a folder")
            *error = QStringLiteral("not a folder");
        else if (reason == "not a regular file")
            *error = QStringLiteral("config.json is not a regular file");
        else if (reason == "file lies outside the kit's folder" || reason == "file name leaves the kit's folder")
            *error = QStringLiteral("config.json lies outside the kit's folder");
        else
            *error = QStringLiteral("cannot read config.json: %1").arg(QString::fromStdString(reason));
        return std::nullopt;
    }
    QFile f(QFile::decodeName(file->c_str()));
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read config.json: %1").arg(f.errorString());
        return std::nullopt;
    }
    return f.readAll();
}
} // namespace

std::vector<SoundpackPtr> SoundpackStore::loadPacks(const QString& root, bool isUserPack)
{
    std::vector<SoundpackPtr> packs;
    std::error_code ec;
    fs::directory_iterator it(QFile::encodeName(root).toStdString(), ec);
    if (ec) {
        // A folder not made yet holds no kits; anything else in its way is worth a line.
        if (ec != std::errc::no_such_file_or_directory)
            qCCritical(lcSoundpacks, "cannot list kits in %s: %s", qUtf8Printable(root), ec.message().c_str());
        return packs;
    }

    std::vector<fs::path> entries;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.')
            continue;
        entries.push_back(it->path());
    }
    // Plain byte order of the names, the same on every machine whatever its locale.
    std::sort(entries.begin(), entries.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });

    for (const fs::path& entry : entries) {
        QString error;
        std::optional<SoundpackConfig> config;
        if (std::optional<QByteArray> json = readConfig(entry, &error))
            config = SoundpackConfig::decode(*json, &error);
        if (!config) {
            qCCritical(lcSoundpacks, "skipping pack at %s: %s", entry.filename().c_str(), qUtf8Printable(error));
            continue;
        }
        auto pack = std::make_shared<Soundpack>();
        pack->config = std::move(*config);
        pack->directory = entry.string();
        pack->isUserPack = isUserPack;
        packs.push_back(std::move(pack));
    }
    return packs;
}
