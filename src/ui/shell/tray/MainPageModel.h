#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class GlobalShortcut;
class MenuPanelModel;
class SettingsStore;
class SoundEngine;

// The panel's main page: the status line, the sound switch, the volume, the current kit and
// mix, and the ways on to the Studio, the settings and quitting.
class MainPageModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showsPermissionBanner READ showsPermissionBanner NOTIFY showsPermissionBannerChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(bool statusSleeping READ statusSleeping NOTIFY statusChanged)
    Q_PROPERTY(bool soundOn READ soundOn WRITE setSoundOn NOTIFY soundOnChanged)
    Q_PROPERTY(float volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(QString speakerSymbol READ speakerSymbol NOTIFY volumeChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY volumeChanged)
    Q_PROPERTY(QString kitName READ kitName NOTIFY kitNameChanged)
    Q_PROPERTY(QString mixName READ mixName NOTIFY mixNameChanged)

public:
    MainPageModel(SettingsStore& settings, SoundEngine* engine, MenuPanelModel& panel, std::function<bool()> isTrusted,
                  std::function<void()> quit, const GlobalShortcut* shortcut, QObject* parent = nullptr);

    static QString statusLine(const std::optional<QString>& sleepReason, bool enabled, const QString& shortcutText);
    static QString speakerSymbolFor(float volume);
    static QString percentTextFor(float volume);

    bool showsPermissionBanner() const { return m_bannerShown; }
    QString statusText() const;
    bool statusSleeping() const;
    bool soundOn() const;
    void setSoundOn(bool on);
    float volume() const;
    void setVolume(float volume);
    QString speakerSymbol() const { return speakerSymbolFor(volume()); }
    QString percentText() const { return percentTextFor(volume()); }
    QString kitName() const { return m_kitName; }
    QString mixName() const;

    // Re-reads what is not observed: the input-access trust and the engine's current kit.
    // The controller calls it each time the panel opens.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void showKits();
    Q_INVOKABLE void showMixes();
    Q_INVOKABLE void designSwitch();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void requestPermission();
    // Quits at once; the panel is not closed first.
    Q_INVOKABLE void quit();

signals:
    void showsPermissionBannerChanged();
    void statusChanged();
    void soundOnChanged();
    void volumeChanged();
    void kitNameChanged();
    void mixNameChanged();

private:
    void readKit();

    SettingsStore& m_settings;
    SoundEngine* m_engine;
    MenuPanelModel& m_panel;
    std::function<bool()> m_isTrusted;
    std::function<void()> m_quit;
    const GlobalShortcut* m_shortcut;
    bool m_bannerShown = false;
    QString m_kitName;
};
