#pragma once

#include "core/model/KitCatalog.h"
#include "core/model/Soundpack.h"

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

struct AppServices;

// The keyboard kits as every view lists them, in one order: the catalogue's families, each
// featured first, then the kits no family takes, under "Yours". The panel's kits page, the sound
// page's picker and the mix page's tabs each show these entries their own way. Follows the kit
// store's reloads and announces the engine's current kit. Main thread only.
class KitList final : public QObject
{
    Q_OBJECT

public:
    struct Entry
    {
        SoundpackPtr kit;
        std::optional<KitCatalog::Family> family; // none under "Yours"
        QString section;                          // the family's title, or "Yours"
        bool featured = false;
        QString tooltip; // the blurb, else the name; from the kit's own file, so plain text
    };
    enum class Demo {
        unlessPreviewsOff,
        never,
    };

    // `services` outlives the list.
    explicit KitList(const AppServices& services, QObject* parent = nullptr);

    static std::vector<Entry> entriesOf(const std::vector<SoundpackPtr>& keyboardPacks);
    const std::vector<Entry>& entries() const { return m_entries; }

    // The one road by which a view's choice makes a kit current, through the kit selection: the
    // engine takes `kit` (its samples are loaded when this returns; nothing happens for none) and
    // its four-note demo plays unless previews are off or `demo` says never.
    static void choose(const AppServices& services, SoundpackPtr kit, Demo demo);
    // A row's kit as the user picked it: `id` resolved as the store does (an unknown id falls back
    // to the first keyboard kit), chosen with its demo. False when there is no kit at all.
    bool choose(const std::string& id);

signals:
    void entriesChanged();
    // The engine's current kit is another than last announced, whoever made the choice.
    void currentChanged();

private:
    void reload();
    void announceCurrent();

    const AppServices& m_services;
    std::vector<Entry> m_entries;
    std::optional<std::string> m_announcedId;
};
