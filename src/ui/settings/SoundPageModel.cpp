#include "ui/settings/SoundPageModel.h"

#include "app/AppServices.h"
#include "core/engine/SoundEngine.h"
#include "core/model/KitCatalog.h"
#include "core/model/MouseSoundOption.h"
#include "core/model/SettingsStore.h"
#include "core/model/SoundpackStore.h"

#include <QVariantMap>

namespace {
using Entry = PickerListModel::Entry;

const QString kStar = QStringLiteral("  \u2605");

struct ClickRow
{
    MouseProfile value;
    const char* label;
    const char* subtitle;
};

constexpr std::array<ClickRow, 4> kClicks{{
    {MouseProfile::soft, "Soft click", "Rounded and quiet"},
    {MouseProfile::crisp, "Crisp click", "Sharp and bright"},
    {MouseProfile::deep, "Deep click", "Low and hollow"},
    {MouseProfile::tick, "Light tick", "Barely there"},
}};
static_assert(EnumTable::inDeclarationOrder(kClicks));

QString synthLabel(MouseProfile profile)
{
    const ClickRow* row = EnumTable::find(kClicks, profile);
    return row ? QString::fromUtf8(row->label) : QString();
}

QString synthSubtitle(MouseProfile profile)
{
    const ClickRow* row = EnumTable::find(kClicks, profile);
    return row ? QString::fromUtf8(row->subtitle) : QString();
}
} // namespace

SoundPageModel::SoundPageModel(const AppServices& services, QObject* parent)
    : QObject(parent), m_services(services), m_kits(services), m_devices(services.devices), m_outputEntries(this),
      m_kitEntries(this), m_clickSoundEntries(this)
{
    SettingsStore& settings = services.settings;
    connect(&m_kits, &KitList::currentChanged, this, &SoundPageModel::refreshCurrentKit);
    connect(&settings.preferences(), &Preferences::outputDeviceUIDChanged, this, &SoundPageModel::outputChanged);
    connect(&settings.preferences(), &Preferences::mouseSoundIdChanged, this, &SoundPageModel::clickSoundChanged);
    // The kit list has its entries anew by then.
    connect(&services.packStore, &SoundpackStore::packsChanged, this, [this] {
        rebuildKits();
        rebuildClickSounds();
    });
    m_outputEntries.setEntries({{QStringLiteral("System output"), QString(), QString()}});
    rebuildKits();
    rebuildClickSounds();
}

SettingsStore* SoundPageModel::settingsObject() const
{
    return &m_services.settings;
}

void SoundPageModel::loadOutputDevices()
{
    std::vector<Entry> entries{{QStringLiteral("System output"), QString(), QString()}};
    if (m_devices) {
        for (const AudioDeviceManager::Device& device : m_devices->outputDevices())
            entries.push_back({QString::fromStdString(device.name), QString::fromStdString(device.uid), QString()});
    }
    m_outputEntries.setEntries(std::move(entries));
    emit outputChanged();
}

int SoundPageModel::outputIndex() const
{
    // No stored device is row 0; a stored device the list lacks marks nothing.
    return m_outputEntries.indexOfValue(m_services.settings.preferences().outputDeviceUID());
}

QString SoundPageModel::outputText() const
{
    // A stored device that has gone plays through the system output, so that is what it says.
    const int row = outputIndex();
    return m_outputEntries.labelAt(row < 0 ? 0 : row);
}

void SoundPageModel::chooseOutput(int row)
{
    if (row < 0 || row >= m_outputEntries.rowCount())
        return;
    m_services.settings.preferences().setOutputDeviceUID(m_outputEntries.valueAt(row));
}

void SoundPageModel::rebuildKits()
{
    std::vector<Entry> entries;
    for (const KitList::Entry& kit : m_kits.entries()) {
        const QString& name = kit.kit->config.metadata.name;
        entries.push_back({kit.featured ? name + kStar : name, QString::fromStdString(kit.kit->id()), kit.section});
    }
    m_kitEntries.setEntries(std::move(entries));
    refreshCurrentKit();
}

void SoundPageModel::refreshCurrentKit()
{
    const SoundpackPtr kit = m_services.soundEngine.currentPack();
    const QString id = kit ? QString::fromStdString(kit->id()) : QString();
    const QString blurb = kit ? KitCatalog::packBlurb(*kit).value_or(QString()) : QString();
    // The marked row moves with the entries too, so announce after every rebuild.
    m_currentKitId = id;
    m_kitBlurb = blurb;
    emit kitChanged();
}

void SoundPageModel::selectKit(const QString& id)
{
    m_kits.choose(id.toStdString());
}

void SoundPageModel::selectKitAt(int row)
{
    if (row >= 0 && row < m_kitEntries.rowCount())
        selectKit(m_kitEntries.valueAt(row));
}

void SoundPageModel::rebuildClickSounds()
{
    std::vector<Entry> entries;
    const QString synthesised = QStringLiteral("Synthesised");
    for (const MouseSoundOption& option : MouseSoundOption::synthOptions())
        entries.push_back({synthLabel(option.profile()), QString::fromStdString(option.id()), synthesised});
    // The kits Sonvyl ships are made by its synthesiser at build time: they join the synthesised
    // clicks, and only kits of other makers count as recorded.
    std::vector<Entry> recorded;
    for (const SoundpackPtr& kit : m_services.packStore.mousePacks()) {
        const bool ours = kit->config.metadata.brand == QLatin1String("Sonvyl");
        (ours ? entries : recorded)
            .push_back({kit->config.metadata.name, QString::fromStdString(kit->id()),
                        ours ? synthesised : QStringLiteral("Recorded")});
    }
    entries.insert(entries.end(), recorded.begin(), recorded.end());
    entries.push_back({QStringLiteral("Same as switch kit"),
                       QString::fromStdString(MouseSoundOption::matchKeyboard().id()),
                       QStringLiteral("Match my typing")});
    m_clickSoundEntries.setEntries(std::move(entries));
    emit clickSoundChanged();
}

int SoundPageModel::clickSoundIndex() const
{
    return m_clickSoundEntries.indexOfValue(m_services.settings.preferences().mouseSoundId());
}

QString SoundPageModel::mouseSoundSubtitle() const
{
    const MouseSoundOption option = MouseSoundOption::parse(m_services.settings.preferences().mouseSoundId().toStdString());
    switch (option.kind()) {
    case MouseSoundOption::Kind::synth:
        return synthSubtitle(option.profile());
    case MouseSoundOption::Kind::kit:
        // The catalogue's blurb only: a mouse kit's own blurb is not shown here.
        return KitCatalog::blurb(option.kitId()).value_or(QString());
    case MouseSoundOption::Kind::matchKeyboard:
        return QStringLiteral("Clicks borrow the voice of your switch kit");
    }
    return {};
}

void SoundPageModel::chooseClickSound(int row)
{
    if (row >= 0 && row < m_clickSoundEntries.rowCount())
        m_services.settings.preferences().setMouseSoundId(m_clickSoundEntries.valueAt(row));
}

void SoundPageModel::previewMouseSound()
{
    const MouseSoundOption option = MouseSoundOption::parse(m_services.settings.preferences().mouseSoundId().toStdString());
    m_services.soundEngine.playMouse(MouseButton::left, true, option);
}

void SoundPageModel::previewDing()
{
    m_services.soundEngine.playDing();
}

QVariantList SoundPageModel::voicingRows() const
{
    struct Row
    {
        const char* title;
        const char* subtitle;
        const char* setting;
    };
    static constexpr Row kRows[] = {
        {"Keys in place", "Left keys sound left, right keys sound right", "stereoPanning"},
        {"Spatial audio", "A little air around each keystroke", "spatialAudio"},
        {"Humanize", "No two presses sound identical", "pitchVariation"},
        {"Debounce", "Skip sounds that land within 10 ms", "ignoreRapidKeys"},
        {"Modifier key sounds", "", "modifierSoundsEnabled"},
        {"Key release sounds", "The quieter half of a keypress, on the way back up", "keyUpSoundsEnabled"},
    };
    QVariantList rows;
    for (const Row& row : kRows) {
        rows.append(QVariantMap{{QStringLiteral("title"), QString::fromUtf8(row.title)},
                                {QStringLiteral("subtitle"), QString::fromUtf8(row.subtitle)},
                                {QStringLiteral("setting"), QString::fromUtf8(row.setting)}});
    }
    return rows;
}

Preferences* SoundPageModel::preferences() const
{
    return &settingsObject()->preferences();
}
