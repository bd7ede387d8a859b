#pragma once

#include "core/model/Soundpack.h"
#include "platform/Snapshot.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Every kit of the application's own kit folder, then of the user kit folder. The list is
// rebuilt on the main thread and published whole; lookups may run on any thread (the sound
// engine asks on the key-events queue) and see either the old list or the new one, never a
// half-built one. A reader keeps a snapshot, or a kit, alive for as long as it holds it.
class SoundpackStore : public QObject
{
    Q_OBJECT

public:
    // One published list of kits, with its lookups. Every lookup gives the first kit with an id;
    // the store's own list holds each id once (an application kit shadows a user kit).
    class Packs
    {
    public:
        Packs() = default;
        explicit Packs(std::vector<SoundpackPtr> packs);

        // In load order.
        const std::vector<SoundpackPtr>& all() const { return m_all; }
        // Kits whose category is not "mouse", in load order.
        const std::vector<SoundpackPtr>& keyboardPacks() const { return m_keyboard; }
        // Kits whose category is "mouse", in load order.
        const std::vector<SoundpackPtr>& mousePacks() const { return m_mouse; }

        SoundpackPtr packWithId(std::string_view id) const;
        SoundpackPtr mousePackWithId(std::optional<std::string_view> id) const;
        // The kit for a selected-kit setting: the kit with the id, else the first keyboard kit.
        SoundpackPtr resolvePack(std::optional<std::string_view> id) const;

    private:
        struct StringHash
        {
            using is_transparent = void;
            std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
        };
        using Index = std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>>;

        std::vector<SoundpackPtr> m_all;
        std::vector<SoundpackPtr> m_keyboard;
        std::vector<SoundpackPtr> m_mouse;
        Index m_firstById;      // into m_all
        Index m_firstMouseById; // into m_mouse
    };
    using PacksPtr = std::shared_ptr<const Packs>;

    // The default places: Paths::appPacksDirectory() and Paths::userPacksDirectory().
    explicit SoundpackStore(QObject* parent = nullptr);
    SoundpackStore(QString appRoot, QString userRoot, QObject* parent = nullptr);

    // The user kit folder, created when missing.
    static QString userPacksDirectory();

    QString appRoot() const { return m_appRoot; }
    QString userRoot() const { return m_userRoot; }

    // Rebuilds the list from both roots (creating the user root when missing), publishes it
    // and emits packsChanged. A kit whose id an earlier one has is left out with a log line.
    // Main thread. The list is empty until the first reload.
    void reload();

    // Any thread, no allocation.
    PacksPtr packs() const { return m_packs.load(); }
    SoundpackPtr packWithId(std::string_view id) const { return packs()->packWithId(id); }
    SoundpackPtr mousePackWithId(std::optional<std::string_view> id) const { return packs()->mousePackWithId(id); }
    SoundpackPtr resolvePack(std::optional<std::string_view> id) const { return packs()->resolvePack(id); }
    std::vector<SoundpackPtr> keyboardPacks() const { return packs()->keyboardPacks(); }
    std::vector<SoundpackPtr> mousePacks() const { return packs()->mousePacks(); }

    // The kits of one root in name order, each kit that fails to read or decode skipped with
    // a log line. A missing root gives nothing silently; one that cannot be listed, with a line.
    static std::vector<SoundpackPtr> loadPacks(const QString& root, bool isUserPack);

signals:
    void packsChanged();

private:
    QString m_appRoot;
    QString m_userRoot;
    Snapshot<Packs> m_packs;
};
