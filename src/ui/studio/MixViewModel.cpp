#include "ui/studio/MixViewModel.h"

#include "app/AppServices.h"
#include "core/engine/SoundEngine.h"
#include "core/model/SettingsStore.h"
#include "platform/MainQueue.h"
#include "ui/studio/MixKeyboard.h"

#include <QPointer>

namespace {
constexpr int kGroupCount = int(kAllKeyGroups.size());

QString quoted(const QString& before, const QString& name, const QString& after)
{
    return before + QStringLiteral("“") + name + QStringLiteral("”") + after;
}

std::optional<std::string> optionalId(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<std::string>(text.toStdString());
}
} // namespace

MixViewModel::MixViewModel(const AppServices& services, QObject* parent)
    : QObject(parent), m_services(services), m_mainQueue(services.mainQueue), m_mixes(services.settings, this),
      m_assigned(this), m_tabs(this), m_kitChips(this), m_soundChips(this)
{
    for (int r = 0; r < MixKeyboard::kRowCount; ++r)
        m_rows[std::size_t(r)] = new KeyRowModel(r, this);

    SettingsStore& settings = m_services.settings;
    connect(&settings.mixLibrary(), &MixLibrary::mixesChanged, this, &MixViewModel::refresh);
    connect(&settings.mixLibrary(), &MixLibrary::activeMixIdChanged, this, &MixViewModel::refresh);
    connect(&m_services.packStore, &SoundpackStore::packsChanged, this, &MixViewModel::refresh);
    // One look on the next turn however many switches a turn makes.
    connect(&m_services.soundEngine, &SoundEngine::currentPackChanged, this, [this] {
        if (m_refreshQueued)
            return;
        m_refreshQueued = true;
        m_mainQueue.async(this, [this] {
            m_refreshQueued = false;
            refresh();
        });
    });
    refresh();
}

MixViewModel::~MixViewModel() = default;

std::optional<KeyGroup> MixViewModel::groupAt(int index)
{
    if (index < 0 || index >= kGroupCount)
        return std::nullopt;
    return kAllKeyGroups[std::size_t(index)];
}

// ---- Page and mix bar ----

QString MixViewModel::headerCaption() const
{
    return m_active ? QStringLiteral("Click a key to change what it sounds like. Lit keys have their own sound.")
                    : QStringLiteral("One kit for the letters, another for Return — set up a mix to start.");
}

QString MixViewModel::activeMixId() const
{
    return m_active ? QString::fromStdString(m_active->id) : QString();
}

QString MixViewModel::activeMixName() const
{
    return m_active ? QString::fromStdString(m_active->name) : QString();
}

QString MixViewModel::pickerText() const
{
    return m_active ? activeMixName() : QStringLiteral("Off — main kit only");
}

QString MixViewModel::mixCaption() const
{
    if (!m_active)
        return {};
    if (m_active->assignments.empty())
        return QStringLiteral("all on the main kit");
    return QStringLiteral("%1 of 8 changed").arg(m_active->assignments.size());
}

QString MixViewModel::deleteMenuText() const
{
    return quoted(QStringLiteral("Delete "), activeMixName(), QStringLiteral("…"));
}

QString MixViewModel::deleteTitle() const
{
    return quoted(QStringLiteral("Delete "), activeMixName(), QStringLiteral("?"));
}

QString MixViewModel::emptyText() const
{
    return hasMixes() ? QStringLiteral("No mix is playing, so every key is on the main kit. Pick one above to put it "
                                       "back on the board.")
                      : QStringLiteral("A mix lets one kit handle the letters while another takes Return, space or "
                                       "the function row — right down to which of its sounds each part uses.");
}

void MixViewModel::setConfirmingDelete(bool confirming)
{
    if (m_confirmingDelete == confirming)
        return;
    m_confirmingDelete = confirming;
    emit confirmingDeleteChanged();
}

QString MixViewModel::namingTitle() const
{
    return m_namingRename ? QStringLiteral("Rename mix") : QStringLiteral("New mix");
}

QString MixViewModel::namingMessage() const
{
    return m_namingRename ? QStringLiteral("Give this mix a different name.")
                          : QStringLiteral("Name it something you'll recognise in the tray.");
}

QString MixViewModel::namingConfirmText() const
{
    return m_namingRename ? QStringLiteral("Save") : QStringLiteral("Create");
}

void MixViewModel::selectMix(const QString& id)
{
    m_services.settings.mixLibrary().setActiveMix(optionalId(id));
}

void MixViewModel::promptMixName(bool rename)
{
    m_namingRename = rename;
    m_namingInitial = rename ? activeMixName() : QString();
    m_naming = true;
    emit namingChanged();
}

void MixViewModel::cancelMixName()
{
    if (!m_naming)
        return;
    m_naming = false;
    emit namingChanged();
}

void MixViewModel::acceptMixName(const QString& text)
{
    const bool rename = m_namingRename;
    cancelMixName();
    const QString name = MixEditor::trimSpacesAndTabs(text);
    if (name.isEmpty())
        return;
    SettingsStore& settings = m_services.settings;
    if (rename) {
        // The mix active now, which may not be the one the dialog opened on.
        if (std::optional<SoundMix> active = settings.mixLibrary().activeMix()) {
            active->name = name.toStdString();
            settings.mixLibrary().updateMix(*active);
        }
        return;
    }
    const bool first = settings.mixLibrary().mixes().empty();
    SoundMix created = settings.mixLibrary().createMix(name);
    if (!first)
        return;
    SoundMix::Assignments starter =
        MixEditor::starterAssignments(*m_services.packStore.packs(), m_services.soundEngine.currentPack());
    if (starter.empty())
        return;
    created.assignments = std::move(starter);
    settings.mixLibrary().updateMix(created);
}

void MixViewModel::resetAllGroups()
{
    if (!m_active)
        return;
    SoundMix cleared = *m_active;
    cleared.assignments.clear();
    m_services.settings.mixLibrary().updateMix(cleared);
}

void MixViewModel::deleteActiveMix()
{
    setConfirmingDelete(false);
    if (std::optional<SoundMix> active = m_services.settings.mixLibrary().activeMix())
        m_services.settings.mixLibrary().deleteMix(active->id);
}

// ---- Keyboard map and list ----

int MixViewModel::litMask() const
{
    if (!m_active)
        return 0;
    int mask = 0;
    for (KeyGroup group : kAllKeyGroups) {
        if (m_active->voice(rawValue(group)))
            mask |= 1 << int(group);
    }
    return mask;
}

QString MixViewModel::followsText() const
{
    return m_current ? QStringLiteral("everything else follows ") + m_current->config.metadata.name : QString();
}

QObject* MixViewModel::keyboardRow(int row)
{
    if (row < 0 || row >= MixKeyboard::kRowCount)
        return nullptr;
    return m_rows[std::size_t(row)];
}

qreal MixViewModel::capFillOpacity(bool lit, bool hovered, bool editing) const
{
    return MixKeyboard::capFillOpacity(lit, hovered, editing);
}

void MixViewModel::preview(KeyGroup group)
{
    if (!m_services.settings.preferences().switchPreviewDisabled())
        m_services.soundEngine.previewKey(MixKeyboard::previewKeyCode(group));
}

void MixViewModel::selectGroup(int index)
{
    const std::optional<KeyGroup> group = groupAt(index);
    if (!group || !m_active)
        return;
    const bool changed = m_editing != group;
    m_editing = group;
    m_browsing = MixEditor::sourceForGroup(m_active->assignments, *group);
    refreshEditor(*m_services.packStore.packs());
    if (changed)
        emit editingChanged();
    emit stateChanged();
    preview(*group);
}

void MixViewModel::clearGroup(int index)
{
    const std::optional<KeyGroup> group = groupAt(index);
    if (!group || !m_active)
        return;
    m_services.settings.mixLibrary().setVoice(std::nullopt, rawValue(*group), m_active->id);
    if (m_editing == group)
        dismissEditor();
}

void MixViewModel::hoverEnter(int index)
{
    const std::optional<KeyGroup> group = groupAt(index);
    if (!group || m_hovered == group)
        return;
    m_hovered = group;
    emit hoveredChanged();
}

void MixViewModel::hoverLeave(int index)
{
    // A newer group the pointer already entered stays.
    const std::optional<KeyGroup> group = groupAt(index);
    if (!group || m_hovered != group)
        return;
    m_hovered.reset();
    emit hoveredChanged();
}

void MixViewModel::dismissEditor()
{
    if (!m_editing)
        return;
    m_editing.reset();
    emit editingChanged();
    refreshEditor(*m_services.packStore.packs());
    emit stateChanged();
}

// ---- Group editor ----

const MixVoice* MixViewModel::editedVoice() const
{
    return m_active && m_editing ? m_active->voice(rawValue(*m_editing)) : nullptr;
}

void MixViewModel::setBrowsing(const MixSource& source)
{
    if (m_browsing == source)
        return;
    m_browsing = source;
    refreshEditor(*m_services.packStore.packs());
    emit stateChanged();
}

void MixViewModel::assignVoice(const std::optional<std::string>& kitId, const std::optional<std::string>& sound)
{
    if (!m_active || !m_editing)
        return;
    const KeyGroup group = *m_editing;
    // Returns once the engine has loaded what the mix now uses, so the preview plays the choice.
    m_services.settings.mixLibrary().setVoice(MixVoice{kitId, sound}, rawValue(group), m_active->id);
    preview(group);
}

void MixViewModel::chooseSource(int tab)
{
    if (tab < 0 || tab >= int(m_tabSources.size()) || !m_editing)
        return;
    const MixSource source = m_tabSources[std::size_t(tab)];
    setBrowsing(source);
    const SoundpackStore::PacksPtr packs = m_services.packStore.packs();
    const MixVoice* voice = editedVoice();
    const std::optional<std::string> sound = voice ? voice->sound : std::nullopt;
    if (source.kind == MixSource::Kind::main) {
        assignVoice(std::nullopt, MixEditor::keptSound(sound, std::nullopt, *packs, m_current));
        return;
    }
    const MixEditor::Packs listed = MixEditor::kits(source, packs->keyboardPacks());
    if (listed.size() == 1)
        assignVoice(listed.front()->id(), MixEditor::keptSound(sound, listed.front()->id(), *packs, m_current));
}

void MixViewModel::chooseKit(int kit)
{
    if (kit < 0 || kit >= int(m_kitList.size()))
        return;
    const SoundpackPtr chosen = m_kitList[std::size_t(kit)];
    const MixVoice* voice = editedVoice();
    const std::optional<std::string> sound = voice ? voice->sound : std::nullopt;
    assignVoice(chosen->id(), MixEditor::keptSound(sound, chosen->id(), *m_services.packStore.packs(), m_current));
}

void MixViewModel::chooseSound(int sound)
{
    // 0 is "Auto", then the kit's sound keys in order.
    if (sound < 0 || sound > int(m_soundKeys.size()))
        return;
    const MixVoice* voice = editedVoice();
    const std::optional<std::string> kitId = voice ? voice->packId : std::nullopt;
    assignVoice(kitId, sound == 0 ? std::nullopt : std::optional<std::string>(m_soundKeys[std::size_t(sound - 1)]));
}

void MixViewModel::resetGroup()
{
    if (!m_active || !m_editing)
        return;
    m_services.settings.mixLibrary().setVoice(std::nullopt, rawValue(*m_editing), m_active->id);
    setBrowsing(MixSource::mainKit());
}

// ---- Refresh ----

void MixViewModel::appear()
{
    setConfirmingDelete(false);
    cancelMixName();
    if (m_hovered) {
        m_hovered.reset();
        emit hoveredChanged();
    }
    m_browsing = MixSource::mainKit();
    if (m_editing) {
        m_editing.reset();
        emit editingChanged();
    }
    refresh();
}

void MixViewModel::refresh()
{
    SettingsStore& settings = m_services.settings;
    const SoundpackStore::PacksPtr packs = m_services.packStore.packs();
    m_active = settings.mixLibrary().activeMix();
    m_current = m_services.soundEngine.currentPack();
    // With no mix playing the keyboard map, and the cap the editor hung from, are gone.
    if (!m_active && m_editing) {
        m_editing.reset();
        m_browsing = MixSource::mainKit();
        emit editingChanged();
    }

    std::vector<AssignedRow> assignedRows;
    if (m_active) {
        for (KeyGroup group : kAllKeyGroups) {
            if (const MixVoice* voice = m_active->voice(rawValue(group)))
                assignedRows.push_back({group, MixEditor::voiceDescription(voice, *packs, m_current)});
        }
    }
    m_assigned.setRows(std::move(assignedRows));

    refreshEditor(*packs);
    emit stateChanged();
}

void MixViewModel::refreshEditor(const SoundpackStore::Packs& packs)
{
    const MixVoice* voice = editedVoice();
    const bool open = m_active && m_editing;
    const bool namesKit = voice && voice->packId;
    const SoundpackPtr kit = MixEditor::voiceKit(voice, packs, m_current);
    const bool onMain = m_browsing == MixSource::mainKit();

    m_editorTitle = open ? MixKeyboard::groupTitle(*m_editing) : QString();
    m_editorHasVoice = voice != nullptr;
    m_editorVoiceText = open ? MixEditor::voiceDescription(voice, packs, m_current) : QString();

    m_tabSources = open ? MixEditor::sources(packs.keyboardPacks()) : std::vector<MixSource>{};
    std::vector<Chip> tabChips;
    for (const MixSource& source : m_tabSources) {
        const bool selected = source.kind == MixSource::Kind::main ? !namesKit : m_browsing == source;
        tabChips.push_back({source.label(), selected, source.label()});
    }
    m_tabs.setRows(std::move(tabChips));

    m_kitList = open && !onMain ? MixEditor::kits(m_browsing, packs.keyboardPacks()) : MixEditor::Packs{};
    m_showsKitChips = open && !onMain && m_kitList.size() != 1;
    if (!m_showsKitChips)
        m_kitList.clear();
    std::vector<Chip> kitChips;
    for (const SoundpackPtr& k : m_kitList) {
        const QString& name = k->config.metadata.name;
        kitChips.push_back({name, namesKit && *voice->packId == k->id(), KitCatalog::packBlurb(*k).value_or(name)});
    }
    m_kitChips.setRows(std::move(kitChips));

    m_showsSoundSection = open && kit && MixEditor::namesItsSounds(*kit) && (namesKit || onMain);
    m_soundKeys = m_showsSoundSection ? kit->orderedSoundKeys() : std::vector<std::string>{};
    std::vector<Chip> soundChips;
    if (m_showsSoundSection) {
        const QString& name = kit->config.metadata.name;
        m_soundHeader = QStringLiteral("Which sound · ") + name;
        soundChips.push_back({QStringLiteral("Auto"), !voice || !voice->sound,
                              QStringLiteral("Let ") + name + QStringLiteral(" pick by which key you pressed")});
        for (const std::string& key : m_soundKeys) {
            const QString label = KitCatalog::packRoleLabel(*kit, key);
            soundChips.push_back({label, voice && voice->sound == key, label});
        }
    } else {
        m_soundHeader.clear();
    }
    m_soundChips.setRows(std::move(soundChips));
}
