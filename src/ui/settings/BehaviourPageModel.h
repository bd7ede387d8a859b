#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

class GlobalShortcut;
class LoginItem;
class Preferences;
class SettingsStore;
struct AppServices;
class UpdateChecker;

// The behaviour page's own sections: the login item, the update checks, quitting and the
// recorder of the toggle shortcut. The tray and preview settings bind straight to the
// store. The two switches are read from their services when the page is made and not kept.
class BehaviourPageModel final : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("core/model/SettingsStore.h")
    Q_PROPERTY(Preferences* settings READ preferences CONSTANT)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY launchAtLoginChanged)
    Q_PROPERTY(bool autoUpdate READ autoUpdate WRITE setAutoUpdate NOTIFY autoUpdateChanged)
    Q_PROPERTY(bool canUpdate READ canUpdate CONSTANT)
    Q_PROPERTY(bool previewWhenSwitching READ previewWhenSwitching WRITE setPreviewWhenSwitching NOTIFY
                   previewWhenSwitchingChanged)
    Q_PROPERTY(QString lastCheckedText READ lastCheckedText NOTIFY lastCheckedTextChanged)
    Q_PROPERTY(QString shortcutText READ shortcutText NOTIFY shortcutTextChanged)
    Q_PROPERTY(bool recording READ recording NOTIFY recordingChanged)
    Q_PROPERTY(QString shortcutError READ shortcutError NOTIFY shortcutErrorChanged)
    Q_PROPERTY(QString quitShortcutText READ quitShortcutText CONSTANT)

public:
    using Now = std::function<QDateTime()>;
    static const QString kQuitShortcutText;

    explicit BehaviourPageModel(const AppServices& services, QObject* parent = nullptr);
    BehaviourPageModel(SettingsStore& settings, LoginItem* loginItem, UpdateChecker* updater, GlobalShortcut* shortcut,
                       Now now = {}, QObject* parent = nullptr);

    SettingsStore* settings() const { return &m_settings; }
    Preferences* preferences() const;

    bool launchAtLogin() const { return m_launchAtLogin; }
    // Registers or unregisters the login item; when that fails the switch returns to the
    // item's real state, without a message.
    void setLaunchAtLogin(bool on);
    bool autoUpdate() const { return m_autoUpdate; }
    void setAutoUpdate(bool on);
    bool canUpdate() const { return m_updater != nullptr; }
    bool previewWhenSwitching() const;
    void setPreviewWhenSwitching(bool on);

    // "Last checked 5 minutes ago", or "Not checked yet" before any check has ended.
    QString lastCheckedText() const;
    Q_INVOKABLE void checkForUpdatesNow();
    // The page comes on screen: the two switches are read again from their services, and the
    // relative date, which ages, is computed again.
    Q_INVOKABLE void refresh();
    QString quitShortcutText() const { return kQuitShortcutText; }
    Q_INVOKABLE void quit();
    // Tests: what quitting does instead of ending the application.
    void setQuitHandler(std::function<void()> handler) { m_quit = std::move(handler); }

    // The combination in force, as the recorder shows it.
    QString shortcutText() const;
    bool recording() const { return m_recording; }
    QString shortcutError() const { return m_shortcutError; }
    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void cancelRecording();
    // A key pressed while recording: its X keycode (evdev + 8) and the Qt modifiers held. True
    // when the combination is now in force; otherwise shortcutError says why and the old one stays.
    Q_INVOKABLE bool record(int nativeScanCode, int qtModifiers);
    // Modifiers let go with no key between: they make no shortcut.
    Q_INVOKABLE void recordModifiersOnly();

signals:
    void launchAtLoginChanged();
    void autoUpdateChanged();
    void previewWhenSwitchingChanged();
    void lastCheckedTextChanged();
    void shortcutTextChanged();
    void recordingChanged();
    void shortcutErrorChanged();

private:
    void setRecording(bool on);
    void setShortcutError(const QString& error);

    SettingsStore& m_settings;
    LoginItem* m_loginItem;
    UpdateChecker* m_updater;
    GlobalShortcut* m_shortcut;
    Now m_now;
    std::function<void()> m_quit;
    bool m_launchAtLogin = false;
    bool m_autoUpdate = false;
    bool m_recording = false;
    QString m_shortcutError;
};
