#pragma once

#include "core/input/KeyGroup.h"
#include "core/model/SoundMix.h"
#include "core/model/SoundpackStore.h"
#include "ui/shell/MixListModel.h"
#include "ui/studio/MixEditor.h"
#include "ui/studio/MixLists.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

class MainQueue;
struct AppServices;

// The mix page: the mix bar and its menu, the naming and delete dialogs, the keyboard map, the
// "In this mix" list and the group editor. Every change goes through the settings store's mix
// operations, which save, announce the change and have the engine reload the mix's kits
// before they return; the page then follows the store. Groups are passed to and from QML as
// their KeyGroup index, -1 for none.
class MixViewModel final : public QObject
{
    Q_OBJECT
    // Page and mix bar.
    Q_PROPERTY(QString headerCaption READ headerCaption NOTIFY stateChanged)
    Q_PROPERTY(bool hasMixes READ hasMixes NOTIFY stateChanged)
    Q_PROPERTY(bool hasActiveMix READ hasActiveMix NOTIFY stateChanged)
    Q_PROPERTY(QString activeMixId READ activeMixId NOTIFY stateChanged)
    Q_PROPERTY(QString activeMixName READ activeMixName NOTIFY stateChanged)
    Q_PROPERTY(QString pickerText READ pickerText NOTIFY stateChanged)
    Q_PROPERTY(QString mixCaption READ mixCaption NOTIFY stateChanged)
    Q_PROPERTY(bool canResetAll READ canResetAll NOTIFY stateChanged)
    Q_PROPERTY(QString deleteMenuText READ deleteMenuText NOTIFY stateChanged)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY stateChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY stateChanged)
    Q_PROPERTY(bool showsNewMixButton READ showsNewMixButton NOTIFY stateChanged)
    Q_PROPERTY(MixListModel* mixes READ mixes CONSTANT)
    Q_PROPERTY(bool confirmingDelete READ confirmingDelete WRITE setConfirmingDelete NOTIFY confirmingDeleteChanged)
    // Naming dialog.
    Q_PROPERTY(bool naming READ naming NOTIFY namingChanged)
    Q_PROPERTY(bool namingRename READ namingRename NOTIFY namingChanged)
    Q_PROPERTY(QString namingTitle READ namingTitle NOTIFY namingChanged)
    Q_PROPERTY(QString namingMessage READ namingMessage NOTIFY namingChanged)
    Q_PROPERTY(QString namingConfirmText READ namingConfirmText NOTIFY namingChanged)
    Q_PROPERTY(QString namingInitialText READ namingInitialText NOTIFY namingChanged)
    // Keyboard map and list.
    Q_PROPERTY(int litMask READ litMask NOTIFY stateChanged)
    Q_PROPERTY(int hovered READ hovered NOTIFY hoveredChanged)
    Q_PROPERTY(int editing READ editing NOTIFY editingChanged)
    Q_PROPERTY(AssignedGroupsModel* assigned READ assigned CONSTANT)
    Q_PROPERTY(QString followsText READ followsText NOTIFY stateChanged)
    // Group editor (for `editing` in the active mix).
    Q_PROPERTY(QString editorTitle READ editorTitle NOTIFY stateChanged)
    Q_PROPERTY(bool editorHasVoice READ editorHasVoice NOTIFY stateChanged)
    Q_PROPERTY(QString editorVoiceText READ editorVoiceText NOTIFY stateChanged)
    Q_PROPERTY(bool showsKitChips READ showsKitChips NOTIFY stateChanged)
    Q_PROPERTY(bool showsSoundSection READ showsSoundSection NOTIFY stateChanged)
    Q_PROPERTY(QString soundHeader READ soundHeader NOTIFY stateChanged)
    Q_PROPERTY(ChipListModel* tabs READ tabs CONSTANT)
    Q_PROPERTY(ChipListModel* kitChips READ kitChips CONSTANT)
    Q_PROPERTY(ChipListModel* soundChips READ soundChips CONSTANT)

public:
    explicit MixViewModel(const AppServices& services, QObject* parent = nullptr);
    ~MixViewModel() override;

    QString headerCaption() const;
    bool hasMixes() const { return !m_mixes.rows().empty(); }
    bool hasActiveMix() const { return m_active.has_value(); }
    QString activeMixId() const;
    QString activeMixName() const;
    QString pickerText() const;
    QString mixCaption() const;
    bool canResetAll() const { return m_active && !m_active->assignments.empty(); }
    QString deleteMenuText() const;
    QString deleteTitle() const;
    QString emptyText() const;
    bool showsNewMixButton() const { return !hasMixes(); }
    MixListModel* mixes() { return &m_mixes; }
    bool confirmingDelete() const { return m_confirmingDelete; }
    void setConfirmingDelete(bool confirming);

    bool naming() const { return m_naming; }
    bool namingRename() const { return m_namingRename; }
    QString namingTitle() const;
    QString namingMessage() const;
    QString namingConfirmText() const;
    QString namingInitialText() const { return m_namingInitial; }

    int litMask() const;
    int hovered() const { return groupIndex(m_hovered); }
    int editing() const { return groupIndex(m_editing); }
    AssignedGroupsModel* assigned() { return &m_assigned; }
    QString followsText() const;

    QString editorTitle() const { return m_editorTitle; }
    bool editorHasVoice() const { return m_editorHasVoice; }
    QString editorVoiceText() const { return m_editorVoiceText; }
    bool showsKitChips() const { return m_showsKitChips; }
    bool showsSoundSection() const { return m_showsSoundSection; }
    QString soundHeader() const { return m_soundHeader; }
    ChipListModel* tabs() { return &m_tabs; }
    ChipListModel* kitChips() { return &m_kitChips; }
    ChipListModel* soundChips() { return &m_soundChips; }
    const MixSource& browsing() const { return m_browsing; }

    // Mix bar. The picker's empty id means no mix.
    Q_INVOKABLE void selectMix(const QString& id);
    Q_INVOKABLE void promptMixName(bool rename);
    // Return in the naming dialog; nothing changes for a blank name.
    Q_INVOKABLE void acceptMixName(const QString& text);
    Q_INVOKABLE void cancelMixName();
    Q_INVOKABLE void resetAllGroups();
    Q_INVOKABLE void confirmDelete() { setConfirmingDelete(true); }
    Q_INVOKABLE void deleteActiveMix();
    Q_INVOKABLE void keepActiveMix() { setConfirmingDelete(false); }

    // Keyboard map and list.
    Q_INVOKABLE void selectGroup(int group);
    Q_INVOKABLE void clearGroup(int group);
    Q_INVOKABLE void hoverEnter(int group);
    Q_INVOKABLE void hoverLeave(int group);
    Q_INVOKABLE void dismissEditor();
    Q_INVOKABLE QObject* keyboardRow(int row);
    Q_INVOKABLE qreal capFillOpacity(bool lit, bool hovered, bool editing) const;

    // Group editor; indexes into tabs, kitChips and soundChips (0 is "Auto").
    Q_INVOKABLE void chooseSource(int tab);
    Q_INVOKABLE void chooseKit(int kit);
    Q_INVOKABLE void chooseSound(int sound);
    Q_INVOKABLE void resetGroup();

    // Recomputes everything shown from the stores and the engine's current kit.
    void refresh();
    // The page comes on screen anew: no dialog, editor, hover or browsed tab is left from before
    // (a page replaced while a dialog was open never heard it close).
    void appear();

signals:
    void stateChanged();
    void confirmingDeleteChanged();
    void namingChanged();
    void hoveredChanged();
    void editingChanged();

private:
    static int groupIndex(const std::optional<KeyGroup>& group) { return group ? int(*group) : -1; }
    static std::optional<KeyGroup> groupAt(int index);
    void assignVoice(const std::optional<std::string>& kitId, const std::optional<std::string>& sound);
    void preview(KeyGroup group);
    const MixVoice* editedVoice() const;
    void refreshEditor(const SoundpackStore::Packs& packs);
    void setBrowsing(const MixSource& source);

    const AppServices& m_services;
    MainQueue& m_mainQueue;
    bool m_refreshQueued = false;

    std::optional<SoundMix> m_active;
    SoundpackPtr m_current;
    MixListModel m_mixes;
    AssignedGroupsModel m_assigned;
    std::array<KeyRowModel*, 6> m_rows{};

    bool m_confirmingDelete = false;
    bool m_naming = false;
    bool m_namingRename = false;
    QString m_namingInitial;

    std::optional<KeyGroup> m_editing;
    std::optional<KeyGroup> m_hovered;
    MixSource m_browsing;

    QString m_editorTitle;
    bool m_editorHasVoice = false;
    QString m_editorVoiceText;
    bool m_showsKitChips = false;
    bool m_showsSoundSection = false;
    QString m_soundHeader;
    std::vector<MixSource> m_tabSources;
    std::vector<SoundpackPtr> m_kitList;
    std::vector<std::string> m_soundKeys;
    ChipListModel m_tabs;
    ChipListModel m_kitChips;
    ChipListModel m_soundChips;
};
