#pragma once

#include "app/AppServices.h"
#include "core/audio/AudioDeviceManager.h"
#include "ui/settings/PickerListModel.h"
#include "ui/shell/KitList.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <vector>

class Preferences;
class SettingsStore;
struct AppServices;

// The sound page: output, switch kit, voicing and flourishes. The toggles and sliders bind to the
// settings store directly; this holds what is derived from several sources (the pickers, their
// marked entries and the subtitles) and the operations the page's buttons and pickers run.
// The kit shown is always the engine's current kit, never the stored id.
class SoundPageModel final : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("core/model/SettingsStore.h")
    Q_PROPERTY(Preferences* settings READ preferences CONSTANT)
    Q_PROPERTY(PickerListModel* outputEntries READ outputEntries CONSTANT)
    Q_PROPERTY(int outputIndex READ outputIndex NOTIFY outputChanged)
    Q_PROPERTY(QString outputText READ outputText NOTIFY outputChanged)
    Q_PROPERTY(PickerListModel* kitEntries READ kitEntries CONSTANT)
    Q_PROPERTY(QString currentKitId READ currentKitId NOTIFY kitChanged)
    Q_PROPERTY(int currentKitIndex READ currentKitIndex NOTIFY kitChanged)
    Q_PROPERTY(QString kitBlurb READ kitBlurb NOTIFY kitChanged)
    Q_PROPERTY(PickerListModel* clickSoundEntries READ clickSoundEntries CONSTANT)
    Q_PROPERTY(int clickSoundIndex READ clickSoundIndex NOTIFY clickSoundChanged)
    Q_PROPERTY(QString mouseSoundSubtitle READ mouseSoundSubtitle NOTIFY clickSoundChanged)
    Q_PROPERTY(QVariantList voicingRows READ voicingRows CONSTANT)

public:
    static constexpr float kPadPitchLower = 0.85f;
    static constexpr float kPadPitchUpper = 1.15f;

    explicit SoundPageModel(const AppServices& services, QObject* parent = nullptr);

    SettingsStore* settingsObject() const;
    Preferences* preferences() const;
    PickerListModel* outputEntries() { return &m_outputEntries; }
    int outputIndex() const;
    QString outputText() const;
    PickerListModel* kitEntries() { return &m_kitEntries; }
    QString currentKitId() const { return m_currentKitId; }
    int currentKitIndex() const { return m_kitEntries.indexOfValue(m_currentKitId); }
    // Empty when there is none.
    QString kitBlurb() const { return m_kitBlurb; }
    PickerListModel* clickSoundEntries() { return &m_clickSoundEntries; }
    int clickSoundIndex() const;
    QString mouseSoundSubtitle() const;
    // The six voicing switches in page order: title, subtitle (may be empty) and the setting's
    // property name on the store.
    QVariantList voicingRows() const;

    // Each time the page comes on screen: the devices as the system lists them now.
    Q_INVOKABLE void loadOutputDevices();
    // Row 0 is "System output", which removes the stored device.
    Q_INVOKABLE void chooseOutput(int row);
    // Resolve, make current (its samples are loaded when this returns), then the four-note demo
    // unless previews are off.
    Q_INVOKABLE void selectKit(const QString& id);
    Q_INVOKABLE void selectKitAt(int row);
    Q_INVOKABLE void chooseClickSound(int row);
    // Both play whether their row's switch is on or not.
    Q_INVOKABLE void previewMouseSound();
    Q_INVOKABLE void previewDing();

signals:
    void outputChanged();
    void kitChanged();
    void clickSoundChanged();

private:
    void rebuildKits();
    void refreshCurrentKit();
    void rebuildClickSounds();

    const AppServices& m_services;
    KitList m_kits;
    AudioDeviceManager* m_devices;
    PickerListModel m_outputEntries;
    PickerListModel m_kitEntries;
    PickerListModel m_clickSoundEntries;
    QString m_currentKitId;
    QString m_kitBlurb;
};
