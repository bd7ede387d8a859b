#include "core/model/SoundpackStore.h"

#include "platform/Paths.h"

#include "platform/Log.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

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

void SoundpackStore::reload() {}

std::vector<SoundpackPtr> SoundpackStore::loadPacks(const QString& root, bool isUserPack)
{
    (void)root;
    (void)isUserPack;
    return {};
}
